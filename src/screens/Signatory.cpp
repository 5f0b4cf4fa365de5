/*
 * Builds the read-only signatory memo of a print panel and fills it from a chosen specimen row.
 * pickSignatory opens the specimen choice list, writes the row's lines into the memo and copies
 * its NIP, name, position and unit into party 1 or 2 of the document variables shared through
 * ctx.doc.
 */
#include "screens/Signatory.h"

#include "shell/AppContext.h"
#include "dialogs/TfPilih.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

QPlainTextEdit* signatoryMemo(QWidget* parent, const QString& name, const QFont* font)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    if (font)
        m->setFont(*font);
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int margin = int(m->document()->documentMargin());
    const int scroll = m->horizontalScrollBar()->sizeHint().height();
    // Four text lines, plus the frame and the document margin on both sides, plus the horizontal
    // scroll bar's height, so four lines stay whole even when a long line brings up the bar; the
    // vertical bar is off, so it takes no room.
    m->setFixedHeight(m->fontMetrics().lineSpacing() * 4 + 2 * (m->frameWidth() + margin) + scroll);
    return m;
}

bool pickSignatory(AppContext& ctx, int party, QPlainTextEdit* memo, QWidget* parent, const QString& caption)
{
    const auto row = TfPilih::choose(ctx, PilihList::Specimen, parent, caption);
    if (!row)
        return false;
    memo->setPlainText(signatoryLines(*row));
    DocumentVariables& d = ctx.doc;
    // Any party other than 1 writes the second set of fields.
    const bool first = party == 1;
    (first ? d.nip1 : d.nip2) = row->value(u"spc_nip"_s);
    (first ? d.nama1 : d.nama2) = row->value(u"spc_nama"_s);
    (first ? d.jabatan1 : d.jabatan2) = row->value(u"spc_jabatan"_s);
    (first ? d.unit1 : d.unit2) = row->value(u"unit_nama"_s);
    return true;
}
