/*
 * Runs the command-line scan mode: isScanCommand looks only at argv[1], and scanMain reads
 * argv[2], parses it with gs1::parse and prints either the parsed lines or the parser's error
 * text.
 */
#include "app/ScanCommand.h"

#include "base/Gs1Scan.h"

#include <QString>

#include <cstdio>
#include <cstring>

bool isScanCommand(int argc, char** argv)
{
    return argc >= 2 && std::strcmp(argv[1], "--scan") == 0;
}

int scanMain(int argc, char** argv)
{
    // Three arguments means the program, --scan and the text; a missing or extra text is a usage
    // error.
    if (argc != 3) {
        std::fputs("usage: gudarin --scan TEXT\n", stderr);
        return 2;
    }
    const gs1::Result r = gs1::parse(QString::fromLocal8Bit(argv[2]));
    if (!r.ok()) {
        std::fprintf(stderr, "%s\n", r.error.toLocal8Bit().constData());
        return 2;
    }
    std::fputs(r.scan.lines().toLocal8Bit().constData(), stdout);
    return 0;
}
