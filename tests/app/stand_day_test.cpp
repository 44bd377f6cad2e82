// A day's work against the stand a user tries the program on (tests/stand), driven as the user
// drives it: sign in, order codes and download them, put them into circulation and read the
// result, look at the own cards with their details. The stand's services are built by the same
// code as the stand program's, so what passes here is what the user meets.
#include "app/markirovka.h"
#include "app/windows.h"
#include "catalogue/card_form.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "core/shared_state.h"
#include "documents/core/documents_texts.h"
#include "documents/introduction_page.h"
#include "orders/order_station_page.h"
#include "stand/stand_services.h"
#include "support/program_test.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <functional>

namespace {

const QString kStandBio = QStringLiteral("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ");
// The first dietary-supplement card the stand lists, as the order form takes it.
const QString kStandOrderGtin = QStringLiteral("04607000000014");

} // namespace

class StandDayTest : public ProgramTest
{
protected:
    StandServices stand;
    TMarkirovka *m = nullptr;
    TSUZ_Form *f = nullptr;

    void SetUp() override
    {
        ProgramTest::SetUp();
        WriteSettings(stand.Settings());
        Start();
        m = Markirovka;
        f = SUZ_Form;
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        CurrentToken.clear();
    }

    void ChooseGroup(const QString &caption)
    {
        m->cbGrupp->setCurrentIndex(m->cbGrupp->findText(caption));
        ASSERT_GE(m->cbGrupp->currentIndex(), 0) << caption.toStdString();
        emit m->cbGrupp->activated(m->cbGrupp->currentIndex());
    }

    static void ClickTab(QTabWidget *tabs, QWidget *page)
    {
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
        QApplication::processEvents();
        ASSERT_EQ(tabs->currentWidget(), page);
    }

    static void Click(QAbstractButton *button)
    {
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    static void TypeInto(QWidget *edit, const QString &text)
    {
        if (auto *line = qobject_cast<QLineEdit *>(edit))
            line->clear();
        else if (auto *box = qobject_cast<QComboBox *>(edit))
            box->clearEditText();
        QTest::keyClicks(edit, text);
    }

    static void Pick(QComboBox *box, const QString &text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // The national-system window from the tool bar: it lists the stand's signer, chosen.
    void OpenNationalSystem()
    {
        QTest::mouseClick(m->sbChZ, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(f->isVisible());
    }

    // Opens the card form from the menu and runs act while it is shown modally.
    bool WithCardForm(const std::function<void(CardForm *)> &act)
    {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto *form = qobject_cast<CardForm *>(QApplication::activeModalWidget());
            if (!form)
                return;
            shown = true;
            act(form);
            if (form->isVisible())
                form->close();
        });
        m->nNK->trigger();
        QTest::qWait(0);
        return shown;
    }

    QString Texts() const { return dialogs->Texts().join(QStringLiteral("\n")); }
};

TEST_F(StandDayTest, ADaysWork)
{
    ChooseGroup(kStandBio);

    // Sign-in: the national-system window lists the stand's signer, chosen by the settings, and
    // sets up the exchange with it as it opens.
    OpenNationalSystem();
    ClickTab(f->PageControl1, f->TabSheet2);
    ASSERT_EQ(f->TabSheet2->cmbThumbprint->currentText(), stand.Thumbprint());
    EXPECT_EQ(CurrentToken, QStringLiteral("stand-token")) << Texts().toStdString();
    EXPECT_TRUE(f->TabSheet2->btnToken->isVisible());
    EXPECT_EQ(m->INN_CZ->text(), StandServices::kInn);

    // The order station: the connection check gets its token; an order of three codes is created.
    ClickTab(f->PageControl1, f->tsSUZ);
    Click(f->tsSUZ->btnProverka);
    EXPECT_FALSE(f->tsSUZ->edToken->text().isEmpty()) << Texts().toStdString() << f->lbErr->text().toStdString();
    TypeInto(f->tsSUZ->cbGtin, kStandOrderGtin);
    TypeInto(f->tsSUZ->edQuantity, QStringLiteral("3"));
    QTest::keyClick(f, Qt::Key_F2);
    ASSERT_EQ(f->Results().sgNew->RowCount(), 2) << Texts().toStdString();
    dialogs->Clear();
    dialogs->QueueAnswer(mrYes);
    dialogs->QueueAnswer(mrNo);
    Click(f->tsSUZ->btnZakasCreate);
    EXPECT_EQ(f->Results().sgNew->RowCount(), 1) << Texts().toStdString() << f->lbErr->text().toStdString();

    // Its status read: the order is listed, ready; "Получить коды" downloads its three codes into
    // the code table.
    Click(f->tsSUZ->btnStatus);
    StringGrid *orders = f->Results().sgZakaz;
    ASSERT_GE(orders->RowCount(), 2) << f->lbErr->text().toStdString();
    EXPECT_EQ(orders->Cells(3, 1), kStandOrderGtin);
    QTest::mouseClick(orders->viewport(), Qt::LeftButton, {},
                      orders->visualRect(orders->model()->index(1, 3)).center());
    dialogs->Clear();
    dialogs->QueueAnswer(mrYes);
    f->Results().N1->trigger();
    QApplication::processEvents();
    ASSERT_EQ(m->sgKod->RowCount(), 3) << Texts().toStdString() << f->lbErr->text().toStdString();
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(m->sgKod->Cells(1, r).startsWith(QStringLiteral("01") + kStandOrderGtin + QStringLiteral("21")))
            << m->sgKod->Cells(1, r).toStdString();
    if (f->isVisible())
        f->close();

    // The codes put into circulation: the document is created, and its result read says it was
    // processed.
    IntroductionPage *page = m->tsIntroduse;
    ClickTab(m->PageControl1, page);
    Pick(page->cbVvodVid, documents::kKindRussia);
    TypeInto(page->edTnVED, QStringLiteral("2106909200"));
    dialogs->Clear();
    Click(page->btnGisSendVvod);
    const QStringList messages = dialogs->Texts(QStringLiteral("message"));
    ASSERT_FALSE(messages.isEmpty()) << Texts().toStdString();
    EXPECT_TRUE(messages.last().endsWith(QStringLiteral(" № doc-1 успешно обработан"))) << Texts().toStdString();
    EXPECT_FALSE(Texts().contains(QStringLiteral("Описание"))) << Texts().toStdString();

    // The catalogue: the own cards are listed, and "РЕКВИЗИТЫ" brings the details of every one.
    dialogs->Clear();
    const bool shown = WithCardForm([&](CardForm *form) {
        Click(form->sbGetNK);
        ASSERT_GE(form->sgNK->RowCount(), 13) << Texts().toStdString();
        Click(form->sbRek);
        EXPECT_FALSE(form->sbRek->isVisible()) << Texts().toStdString();
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(Texts(), QString());
}
