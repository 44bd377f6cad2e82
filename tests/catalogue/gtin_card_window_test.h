#pragma once
// The GTIN card window opened the user's way over a GTIN list and card file of the chosen
// group and participant.
#include "card_form_opening.h"
#include "catalogue/core/gtin_card_file.h"
#include "catalogue/gtin_card_form.h"
#include "catalogue/gtin_card_grid.h"
#include "connection/gtin_list.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "support/test_text.h"
#include "support/typed_keys.h"
#include "widgets/required_field.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QToolButton>

class GtinCardWindowTest : public CardFormOpeningTest
{
protected:
    void SetUp() override
    {
        CardFormOpeningTest::SetUp();
        StartWith(QString());
    }

public:
    // The list file of the group and participant: its header and the rows' lines.
    static void WriteList(const QStringList &lines)
    {
        QFile f(GtinBaseFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ToCp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }

protected:
    static QString CardValue(const QString &gtin, const char *key)
    {
        return nk::CardValueFromIni(
            TIniFile(GtinCardIniFile()).ReadString(gtin, QString::fromLatin1(key), QStringLiteral("<none>")));
    }

    // Opens the window by `open` (the tool button unless given), runs act while it is
    // modal and closes it. The window that was modal, nullptr when none was.
    TGtin_Frm *WithWindow(const std::function<void(TGtin_Frm *)> &act, const std::function<void()> &open = {})
    {
        TGtin_Frm *seen = nullptr;
        QTimer::singleShot(0, [&] {
            seen = qobject_cast<TGtin_Frm *>(QApplication::activeModalWidget());
            if (!seen)
                return;
            act(seen);
            if (seen->isVisible())
                QTest::mouseClick(seen->sbCloseForm, Qt::LeftButton);
        });
        if (open)
            open();
        else
            QTest::mouseClick(m->sbFullTovar, Qt::LeftButton);
        QTest::qWait(0);
        return seen;
    }

    // Scrolled to, as the user does before clicking a row far down the list.
    static void ClickCell(GtinCardGrid *grid, int col, int row)
    {
        grid->scrollTo(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, col)).center());
    }
    static void Type(QLineEdit *edit, const QString &text) { TypeKeys(edit, text); }
    // Pasted: what keys can't type (tabs, line breaks) reaches the field as it is.
    static void Paste(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        edit->insert(text);
    }
    static void Paste(QPlainTextEdit *memo, const QString &text)
    {
        memo->setFocus();
        memo->selectAll();
        memo->insertPlainText(text);
    }
    static QString ZeroPrice() { return QStringLiteral("0") + SystemDecimalSeparator() + QStringLiteral("00"); }
};

inline const QString kCardGtinA = QStringLiteral("04600000000012");
inline const QString kCardGtinB = QStringLiteral("04600000000029");
inline const QString kCardGtinC = QStringLiteral("04600000000036");
