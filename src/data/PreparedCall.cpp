#include "data/PreparedCall.h"

#include "base/Messages.h"
#include "data/BlockingCall.h"

#include <QDebug>
#include <QRegularExpression>
#include <algorithm>
#include <mysql.h>
#include <vector>

QByteArray preparedText(const Proc& proc)
{
    static const QRegularExpression placeholder(QStringLiteral(":\\w+"));
    return QString(proc.sql).replace(placeholder, QStringLiteral("?")).toUtf8();
}

namespace {

struct Outcome {
    bool connected = false;
    bool ok = false;
    QString reason;  // the procedure's own refusal (SQLSTATE 45000)
    QString error;
};

// Runs the prepared call on dm's open connection; the first result into `out`.
Outcome execute(MYSQL* m, const calls::Call& call, ResultSet* out)
{
    Outcome o;
    o.connected = true;
    MYSQL_STMT* st = mysql_stmt_init(m);
    const auto failed = [&](MYSQL_STMT* s) {
        o.error = QString::fromUtf8(mysql_stmt_error(s));
        if (qstrcmp(mysql_stmt_sqlstate(s), "45000") == 0)
            o.reason = o.error;
        mysql_stmt_close(s);
        return o;
    };
    const QByteArray text = preparedText(*call.proc);
    if (mysql_stmt_prepare(st, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        return failed(st);

    // the values in the order of the placeholders
    const QStringList names = call.proc->params();
    std::vector<QByteArray> values;
    for (const QString& name : names) {
        const auto it = std::find_if(call.params.begin(), call.params.end(),
                                     [&](const auto& p) { return p.first.compare(name, Qt::CaseInsensitive) == 0; });
        values.push_back(it == call.params.end() ? QByteArray() : it->second.toUtf8());
    }
    std::vector<MYSQL_BIND> binds(values.size());
    std::vector<unsigned long> lengths(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        binds[i] = MYSQL_BIND{};
        lengths[i] = static_cast<unsigned long>(values[i].size());
        binds[i].buffer_type = MYSQL_TYPE_STRING;
        binds[i].buffer = values[i].data();
        binds[i].buffer_length = lengths[i];
        binds[i].length = &lengths[i];
    }
    if ((!binds.empty() && mysql_stmt_bind_param(st, binds.data())) || mysql_stmt_execute(st) != 0)
        return failed(st);

    bool first = true;
    do {
        MYSQL_RES* meta = mysql_stmt_result_metadata(st);
        if (!meta)
            continue;  // the status of the CALL itself
        const unsigned int nf = mysql_num_fields(meta);
        MYSQL_FIELD* fields = mysql_fetch_fields(meta);
        const bool keep = first && out;
        if (keep) {
            QStringList columns;
            for (unsigned int f = 0; f < nf; ++f)
                columns << QString::fromUtf8(fields[f].name, int(fields[f].name_length));
            out->setColumns(columns);
        }
        // every column read as text, its length first
        std::vector<MYSQL_BIND> cells(nf);
        std::vector<unsigned long> cellLengths(nf);
        std::vector<my_bool> nulls(nf);
        std::vector<QByteArray> buffers(nf);
        for (unsigned int f = 0; f < nf; ++f) {
            cells[f] = MYSQL_BIND{};
            buffers[f].resize(std::clamp<qsizetype>(qsizetype(fields[f].length) + 1, 64, 4096));
            cells[f].buffer_type = MYSQL_TYPE_STRING;
            cells[f].buffer = buffers[f].data();
            cells[f].buffer_length = static_cast<unsigned long>(buffers[f].size());
            cells[f].length = &cellLengths[f];
            cells[f].is_null = &nulls[f];
        }
        mysql_free_result(meta);
        if (nf > 0 && mysql_stmt_bind_result(st, cells.data()) != 0)
            return failed(st);
        if (mysql_stmt_store_result(st) != 0)
            return failed(st);
        for (;;) {
            const int r = mysql_stmt_fetch(st);
            if (r == 1)
                return failed(st);
            if (r == MYSQL_NO_DATA)
                break;
            if (!keep)
                continue;
            std::vector<const char*> row(nf);
            std::vector<unsigned long> rowLengths(nf);
            for (unsigned int f = 0; f < nf; ++f) {
                if (cellLengths[f] > static_cast<unsigned long>(buffers[f].size())) {
                    // longer than its column said: read it again whole
                    buffers[f].resize(qsizetype(cellLengths[f]));
                    cells[f].buffer = buffers[f].data();
                    cells[f].buffer_length = cellLengths[f];
                    mysql_stmt_fetch_column(st, &cells[f], f, 0);
                }
                row[f] = nulls[f] ? nullptr : buffers[f].constData();
                rowLengths[f] = nulls[f] ? 0 : cellLengths[f];
            }
            out->appendRow(row.data(), rowLengths.data());
        }
        mysql_stmt_free_result(st);
        first = false;
    } while (mysql_stmt_next_result(st) == 0);
    if (mysql_stmt_errno(st) != 0)
        return failed(st);
    mysql_stmt_close(st);
    o.ok = true;
    return o;
}

} // namespace

std::optional<ResultSet> openPrepared(Tdm& dm, const calls::Call& call, const CallTexts& texts)
{
    ResultSet rs;
    Outcome o;
    {
        blocking::BusyPointer busy;
        if (!dm.ServerConnect()) {
            if (Messages* m = dm.messages())
                m->warning(Tdm::failureText(texts.connectFailed, dm.connectReason()));
            return std::nullopt;
        }
        blocking::run([&] { o = execute(dm.handle(), call, &rs); });
        dm.ServerClose();
    }
    if (!o.ok) {
        qInfo().noquote() << "prepared call failed:" << o.error;
        if (Messages* m = dm.messages())
            m->warning(Tdm::failureText(texts.callFailed, o.reason));
        return std::nullopt;
    }
    for (const QString& c : call.proc->columns) {
        if (!rs.hasColumn(c)) {
            if (Messages* m = dm.messages())
                m->warning(texts.callFailed);
            return std::nullopt;
        }
    }
    return rs;
}
