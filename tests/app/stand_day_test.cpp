// A day's work against the stand a user tries the program on (tests/stand), driven as the user
// drives it: sign in, order codes and download them, put them into circulation and read the
// result, ship them by a УПД and find it among the outgoing documents; send a card and find it
// among the own cards with its details. The stand's services are built by the same code as the
// stand program's, so what passes here is what the user meets.
#include "app/markirovka.h"
#include "app/windows.h"
#include "catalogue/card_form.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "core/shared_state.h"
#include "documents/core/documents_texts.h"
#include "documents/introduction_page.h"
#include "documents/shipment_page.h"
#include "edo/core/upd_columns.h"
#include "edo/edo_out_form.h"
#include "edo/edo_page.h"
#include "orders/order_station_page.h"
#include "orders/result_grid.h"
#include "stand/stand_services.h"
#include "support/bio_passing_card.h"
#include "support/program_test.h"
#include "support/upd_signer.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <functional>

namespace {

const QString kStandBio = QStringLiteral("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ");
// The first dietary-supplement card the stand lists, as the order form takes it.
const QString kStandOrderGtin = QStringLiteral("04607000000014");
// Its name as the stand's catalogue lists it.
const QString kStandOrderName = QStringLiteral("БАД \"Омега-3\" №1");
// The buyer the codes are shipped to, and the УПД's number.
const QString kStandBuyerInn = QStringLiteral("7736207543");
const QString kStandUpdNumber = QStringLiteral("Д-1");
const QString kOutgoingNumber = QStringLiteral("Номер документа");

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

    // Runs open (a click, a menu item) and act once a window of type W is the modal one in its
    // own loop (a window closed while it is still being shown would leave its loop waiting);
    // the window is closed after if it stays open. Whether it came.
    template <class W>
    bool WithModal(const std::function<void()> &open, const std::function<void(W *)> &act)
    {
        bool shown = false;
        const int level = QThread::currentThread()->loopLevel();
        QObject guard;
        std::function<void()> whenShown = [&] {
            auto *window = qobject_cast<W *>(QApplication::activeModalWidget());
            if (!window || QThread::currentThread()->loopLevel() <= level) {
                QTimer::singleShot(0, &guard, whenShown);
                return;
            }
            shown = true;
            act(window);
            if (window->isVisible())
                window->close();
            // A window that would not close fails the test rather than hold it in its loop.
            if (window->isVisible()) {
                ADD_FAILURE() << "the window stayed open when closed: " << Texts().toStdString();
                window->hide();
            }
        };
        QTimer::singleShot(0, &guard, whenShown);
        open();
        return shown;
    }

    // The national-system window's sign-in: it lists the stand's signer, chosen by the settings,
    // and sets up the exchange with it as it opens.
    void SignIn()
    {
        ChooseGroup(kStandBio);
        OpenNationalSystem();
        ClickTab(f->PageControl1, f->TabSheet2);
        ASSERT_EQ(f->TabSheet2->cmbThumbprint->currentText(), stand.Thumbprint());
        EXPECT_EQ(CurrentToken, QStringLiteral("stand-token")) << Texts().toStdString();
        EXPECT_TRUE(f->TabSheet2->btnToken->isVisible());
        EXPECT_EQ(m->INN_CZ->text(), StandServices::kInn);
    }

    // "Исходящие ЭДО Лайт" on the EDO page of the national-system window: the journal's grid.
    StringGrid *ListOutgoing()
    {
        ClickTab(f->PageControl1, f->TabSheet3);
        Click(f->TabSheet3->sbOutput);
        return f->Results().sgZakaz;
    }

    // The first row below the titles whose cell under `title` holds `text`; -1 when none.
    static int RowWhere(const StringGrid *grid, const QString &title, const QString &text)
    {
        const int col = int(grid->Rows(0).indexOf(title));
        for (int r = 1; col >= 0 && r < grid->RowCount(); ++r)
            if (grid->Cells(col, r) == text)
                return r;
        return -1;
    }
    // The cell of a row under `title` ("<no column>" when no column has it).
    static QString CellUnder(const StringGrid *grid, const QString &title, int row)
    {
        const int col = int(grid->Rows(0).indexOf(title));
        return col >= 0 ? grid->Cells(col, row) : QStringLiteral("<no column %1>").arg(title);
    }

    QString Texts() const { return dialogs->Texts().join(QStringLiteral("\n")); }
};

TEST_F(StandDayTest, ADaysWork)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    // No УПД of the day among the outgoing documents yet.
    StringGrid *journal = ListOutgoing();
    EXPECT_EQ(RowWhere(journal, kOutgoingNumber, kStandUpdNumber), -1);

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

    // A УПД of the three codes to a buyer: "Создать УПД на отгрузку" opens the outgoing УПД of
    // the code table, its goods named as the codes' information names them; the basis typed in,
    // it is signed and sent.
    ShipmentPage *ship = m->tsShipment;
    ClickTab(m->PageControl1, ship);
    TypeKeys(ship->INN_Resiv, kStandBuyerInn);
    TypeKeys(ship->DocNamber, kStandUpdNumber);
    dialogs->Clear();
    QString sentId;
    const bool updShown = WithModal<TEDO_OutForm>(
        [&] { QTest::mouseClick(ship->btnSheepGoods, Qt::LeftButton); },
        [&](TEDO_OutForm *upd) {
            EXPECT_EQ(upd->edSellerINN->text(), StandServices::kInn);
            EXPECT_EQ(upd->edClientINN->text(), kStandBuyerInn);
            EXPECT_EQ(upd->edNamberSF->text(), kStandUpdNumber);
            ASSERT_EQ(upd->sgEDO->RowCount(), 2);
            EXPECT_EQ(upd->sgEDO->Cells(upd::kGtin, 1), kStandOrderGtin);
            EXPECT_EQ(upd->sgEDO->Cells(upd::kName, 1), kStandOrderName);
            EXPECT_EQ(upd->edKM->text(), QStringLiteral("3"));
            TypeKeys(upd->edNamedok, QStringLiteral("Договор поставки"));
            TypeKeys(upd->edNamberdok, QStringLiteral("12/3"));
            upd_window::ClickWithSigner(upd, upd->sbSignOUT, [](TSignForm *d) {
                upd_window::TypeGoldenSigner(d);
                QTest::mouseClick(d->bbSign, Qt::LeftButton);
            });
            EXPECT_EQ(Texts(), QStringLiteral("Документ отгрузки успешно подписан и отправлен по ЭДО"));
            sentId = upd->edEDO_id->text();
        });
    ASSERT_TRUE(updShown);
    ASSERT_FALSE(sentId.isEmpty());

    // The EDO journal refreshed as the user refreshes it: the УПД sent heads the outgoing
    // documents, to the buyer, sent.
    OpenNationalSystem();
    journal = ListOutgoing();
    EXPECT_EQ(f->lbErr->text(), QString());
    const int sent = RowWhere(journal, QStringLiteral("ID документа"), sentId);
    ASSERT_EQ(sent, 1) << journal->Rows(1).join(u'|').toStdString();
    EXPECT_EQ(CellUnder(journal, kOutgoingNumber, sent), kStandUpdNumber);
    EXPECT_EQ(CellUnder(journal, QStringLiteral("Дата"), sent), PinnedNow().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(CellUnder(journal, QStringLiteral("ИНН"), sent), kStandBuyerInn);
    EXPECT_EQ(CellUnder(journal, QStringLiteral("Получатель"), sent),
              QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ \"ПОКУПАТЕЛЬ\""));
    EXPECT_EQ(CellUnder(journal, QStringLiteral("Статус документа"), sent), QStringLiteral("Отправлен"));
    f->close();
}

// The catalogue: a card filled in the form goes to moderation; the own cards listed then hold it
// among the stand's, and "РЕКВИЗИТЫ" brings the details of every one, the card sent with what
// was filled in.
TEST_F(StandDayTest, ACardSentIsListedWithItsDetails)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    f->close();
    const nk::EditorValues card = BioPassingUnit();
    const QString gtin = card.value(QStringLiteral("acGtinBox"));
    dialogs->Clear();
    const bool shown = WithModal<CardForm>(
        [&] { m->nNK->trigger(); },
        [&](CardForm *form) {
            BioSetPassingCard(form);
            Click(form->sbModerationOne);
            EXPECT_TRUE(Texts().startsWith(QStringLiteral("Карточка товара успешно создана и отправлена на модерацию")))
                << Texts().toStdString();
            dialogs->Clear();

            Click(form->sbGetNK);
            StringGrid *cards = form->sgNK;
            ASSERT_GE(cards->RowCount(), 14) << Texts().toStdString();
            const int listed = RowWhere(cards, QStringLiteral("GTIN"), gtin);
            ASSERT_GE(listed, 1) << cards->Rows(1).join(u'|').toStdString();
            EXPECT_EQ(CellUnder(cards, QStringLiteral("Наименование"), listed), card.value(QStringLiteral("mmNK")));
            EXPECT_EQ(CellUnder(cards, QStringLiteral("Статус"), listed), QStringLiteral("На модерации"));
            EXPECT_GE(RowWhere(cards, QStringLiteral("GTIN"), kStandOrderGtin.mid(1)), 1);

            Click(form->sbRek);
            EXPECT_FALSE(form->sbRek->isVisible()) << Texts().toStdString();
            const int detailed = RowWhere(cards, QStringLiteral("ГТИН"), gtin);
            ASSERT_GE(detailed, 1) << cards->Rows(1).join(u'|').toStdString();
            EXPECT_EQ(CellUnder(cards, QStringLiteral("Наименование товара"), detailed),
                      card.value(QStringLiteral("mmNK")));
            EXPECT_EQ(CellUnder(cards, QStringLiteral("Товарный знак"), detailed),
                      card.value(QStringLiteral("ACcbBrand")));
            EXPECT_EQ(CellUnder(cards, QStringLiteral("Состав"), detailed), card.value(QStringLiteral("mSostav")));
            EXPECT_EQ(CellUnder(cards, QStringLiteral("СГР"), detailed), card.value(QStringLiteral("edSGR")));
            // The stand's own cards have their details too.
            const int stands = RowWhere(cards, QStringLiteral("ГТИН"), kStandOrderGtin.mid(1));
            ASSERT_GE(stands, 1);
            EXPECT_EQ(CellUnder(cards, QStringLiteral("Наименование товара"), stands), kStandOrderName);
            EXPECT_EQ(CellUnder(cards, QStringLiteral("ТН ВЭД"), stands), QStringLiteral("2106909200"));
        });
    EXPECT_TRUE(shown);
    // Nothing went wrong: the only word after the send is the feed's status, asked again.
    for (const QString &text : dialogs->Texts())
        EXPECT_EQ(text, QStringLiteral("Статус фида: На модерации"));
}
