#pragma once
#include "core/text_helpers.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

// The report box of the code-information window: lines are added at the end, each in
// the colour chosen last (kept by the box until the next choice), at size 12.
class ReportBox
{
public:
    explicit ReportBox(QTextEdit *box) : m_box(box) { }

    void Clear()
    {
        m_box->clear();
        Colour(Qt::black);
    }
    void Colour(const QColor &colour) { m_box->setTextColor(colour); }

    // One line; a value wrapped with CR LF gives one line per piece.
    void Add(const QString &line)
    {
        QTextCharFormat format;
        format.setFont(m_box->font());
        format.setFontPointSize(kSize);
        format.setForeground(m_box->textColor());
        QTextDocument *doc = m_box->document();
        QTextCursor at(doc);
        at.movePosition(QTextCursor::End);
        for (const QString &piece : SplitTextLines(line.isEmpty() ? kCrLf : line)) {
            const QTextBlock first = doc->firstBlock();
            const bool fresh = doc->blockCount() == 1 && first.userState() != kWritten && first.text().isEmpty();
            if (!fresh)
                at.insertBlock(QTextBlockFormat(), format);
            at.insertText(piece, format);
            at.block().setUserState(kWritten);
        }
    }

private:
    static constexpr double kSize = 12;
    // Marks the first line of the box once written, so an empty first line counts.
    static constexpr int kWritten = 1;
    QTextEdit *m_box;
};
