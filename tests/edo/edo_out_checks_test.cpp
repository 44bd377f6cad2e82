// The checks before the outgoing УПД is built, driven through the window: a new document
// opened as the shipment page opens it, its fields typed, then the check the save and
// the send run. The counterparties come from the settings; the look-ups from the fakes.
#include "app/markirovka.h"
#include "app/windows.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "documents/shipment_page.h"
#include "edo/core/upd_columns.h"
#include "edo/edo_out_form.h"
#include "edo/edo_out_window.h"
#include "fake/edo_party_fake.h"
#include "fake/true_api_docs_fake.h"
#include "platform/ini_file.h"
#include "support/program_test.h"
#include "support/settings_value.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QtTest/QTest>

#include <functional>

using namespace EdoPartyFake;

namespace {

// These INNs are also the section names in kParties, so text and constants must change together.
const QString kSellerInn = QStringLiteral("7701234567");
const QString kBuyerInn = QStringLiteral("5009876543");

// Both parties as an earlier document left them.
const char *kParties = "[7701234567]\nfull_name=ООО Ромашка\nfull_adress=101000, г Москва, ул Мясницкая, д 1\n"
                       "my_adress=0\nkpp=770101001\nogrn=1027700000001\nEDO_ID=2LT-1\ncountry=РОССИЯ\n"
                       "postal_code=101000\nregion_code=77\nregion=г Москва\nstreet=Мясницкая\nhouse=1\n"
                       "Status=ACTIVE\nSurname=Иванов\nName=Иван\n"
                       "[5009876543]\nfull_name=ООО Лютик\nfull_adress=141400, Химки, ул Ленина, д 2\nmy_adress=0\n"
                       "kpp=500901001\nEDO_ID=2LT-2\ncountry=РОССИЯ\npostal_code=141400\nregion_code=50\n"
                       "region=Московская обл\nstreet=Ленина\nhouse=2\nStatus=ACTIVE\n";

} // namespace

// Drives the real window: OpenNewDocument gives a document that passes, a test spoils or completes
// it, and CheckBeforeBuild answers with a bool. Its side effects are read from the recorded
// dialogs, the requests received by the fake service, the focus and paint of the fields, and the
// settings.
class EdoOutChecksTest : public ProgramTest
{
protected:
    FakeService fake;
    TEDO_OutForm *w = nullptr;
    QLocale locale;

    void SetUp() override
    {
        ProgramTest::SetUp();
        // The default locale belongs to the whole process, so it is kept here for TearDown. The
        // Russian one has a decimal comma, as in the grid's "100,00".
        locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Russian));
        Start();
        // Taken after Start(); the ASSERT ends SetUp when there is no window.
        w = EDO_OutForm;
        ASSERT_NE(w, nullptr);
        CurrentToken = QStringLiteral("token-1");
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when w may still be null.
        if (w)
            w->hide();
        CurrentToken.clear();
        QLocale::setDefault(locale);
        ProgramTest::TearDown();
    }

    // A new document to the buyer, opened as the shipment page opens it, with two goods rows.
    void OpenNewDocument()
    {
        // Some tests open several documents in turn; hiding first makes the show() below a real
        // opening each time.
        w->hide();
        // Settings, both INNs and the number are in place before show(), in the order the shipment
        // page would have them.
        WriteSettings(TrueApiDocsFake::HostSettings(fake, TempProgramHome::Path() + QStringLiteral("/Certificates"))
                      + QString::fromUtf8(kParties));
        Markirovka->INN_CZ->setText(kSellerInn);
        Markirovka->tsShipment->INN_Resiv->setText(kBuyerInn);
        Markirovka->tsShipment->DocNamber->setText(QStringLiteral("15"));
        w->edEdoStatus->setText(QStringLiteral("Черновик"));
        w->edEDO_id->clear();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // Row 0 is left for the heading. Rows 1 and 2 get GTINs ending in 11 and 12 and amounts
        // that agree: 2 × 100,00 is 200,00, and 20% of that, 40,00, makes 240,00.
        StringTable goods(upd::kColumnCount, 3);
        for (int row = 1; row <= 2; ++row)
            goods.SetRows(row, {QString::number(row), QStringLiteral("0460000000001%1").arg(row),
                                QStringLiteral("Платье %1").arg(row), QStringLiteral("2"), QStringLiteral("шт"),
                                QStringLiteral("100,00"), QStringLiteral("200,00"), QStringLiteral("20%"),
                                QStringLiteral("40,00"), QStringLiteral("240,00"), QStringLiteral("2")});
        w->sgEDO->SetTable(std::move(goods));
        // Drops whatever opening the window caused, so tests count only the requests and dialogs
        // of the check itself. It also means that fake answers and queued dialog answers must be
        // set after this call.
        fake.Clear();
        dialogs->Clear();
    }

    void ChooseFormat501()
    {
        w->cbFormatSF->setCurrentIndex(0);
        w->cbFormatSFChange();
    }
};

// Each case spoils one thing in a document that would pass, so the single dialog, the focus and
// the paint can be put down to that fault.
TEST_F(EdoOutChecksTest, FirstMissingItemNamedAndFocused)
{
    const QString sellerEdo = QStringLiteral("Не заполнен идентификатор ЭДО продавца. Создание УПД не возможно!");
    // Blank texts count as missing, 11 digits are no INN, and "1 234,5" is no number because of
    // its space. Faults in the region code put the focus on the seller's address line, not on the
    // code field.
    const struct {
        const char *name;
        std::function<void(TEDO_OutForm *)> change;
        QString kind; // how the problem is shown: "message" or "ask"
        QString text;
        const char *focused;
        // -1 means the problem is in a field, so the grid selection is not checked.
        int row, column; // the goods cell selected
        // Set for fields only; a wrong goods cell is selected, not painted.
        bool painted;
    } cases[] = {
        {"seller id of another operator",
         [](TEDO_OutForm *w) { TypeKeys(w->edEdo, QStringLiteral("УОТ использует другого оператора ЭДО")); },
         QStringLiteral("ask"), sellerEdo, "edEdo", -1, -1, true},
        {"buyer id of blanks", [](TEDO_OutForm *w) { TypeKeys(w->edEdoB, QStringLiteral("   ")); },
         QStringLiteral("ask"), QStringLiteral("Не заполнен идентификатор ЭДО покупателя. Создание УПД не возможно!"),
         "edEdoB", -1, -1, true},
        {"goods name missing", [](TEDO_OutForm *w) { w->sgEDO->SetCells(upd::kName, 2, QStringLiteral(" ")); },
         QStringLiteral("message"), QStringLiteral("Не во всех строках документа указано наименование (первая  2)"),
         "sgEDO", 2, upd::kName, false},
        {"number empty", [](TEDO_OutForm *w) { TypeKeys(w->edNamberSF, QString()); }, QStringLiteral("message"),
         QStringLiteral("Не указан номер документа"), "edNamberSF", -1, -1, true},
        {"buyer name empty", [](TEDO_OutForm *w) { TypeKeys(w->edClient, QStringLiteral("  ")); },
         QStringLiteral("message"), QStringLiteral("Не указано наименование покупателя"), "edClient", -1, -1, true},
        {"seller INN of 11 digits", [](TEDO_OutForm *w) { TypeKeys(w->edSellerINN, QStringLiteral("77012345670")); },
         QStringLiteral("message"), QStringLiteral("ИНН продавца должен состоять из 10 или 12 цифр"), "edSellerINN", -1,
         -1, true},
        {"region xx", [](TEDO_OutForm *w) { w->edRegionKod->setText(QStringLiteral("xx")); }, QStringLiteral("message"),
         QStringLiteral("В адресе продавца неверный код региона: xx. Заполните адрес по ИНН или отметьте \"Адрес в "
                        "УПД будет указан строкой\""),
         "edSellerAdres", -1, -1, true},
        {"region code not given", [](TEDO_OutForm *w) { w->edRegionKod->setText(QStringLiteral("  ")); },
         QStringLiteral("message"),
         QStringLiteral("В адресе продавца не указан код региона. Заполните адрес по ИНН или отметьте \"Адрес в УПД "
                        "будет указан строкой\""),
         "edSellerAdres", -1, -1, true},
        {"address line empty",
         [](TEDO_OutForm *w) {
             // With the address given as a line, the line itself is required, whatever the
             // separate parts hold.
             w->KlientAdrStr->setChecked(true);
             TypeKeys(w->edClientAdres, QString());
         },
         QStringLiteral("message"), QStringLiteral("Не указан адрес покупателя"), "edClientAdres", -1, -1, true},
        {"5% in 5.01",
         [](TEDO_OutForm *w) {
             // Format 5.01 has to be chosen first: the rate of 5% is refused because of the
             // format, and the message points to 5.03.
             w->cbFormatSF->setCurrentIndex(0);
             w->cbFormatSFChange();
             w->sgEDO->SetCells(upd::kRate, 2, QStringLiteral("5%"));
         },
         QStringLiteral("message"),
         QStringLiteral("Ставка НДС 5% в строке 2 не предусмотрена форматом 5.01. Выберите формат 5.03"), "sgEDO", 2,
         upd::kRate, false},
        {"quantity 0 in 5.03", [](TEDO_OutForm *w) { w->sgEDO->SetCells(upd::kQuantity, 1, QStringLiteral("0")); },
         QStringLiteral("message"), QStringLiteral("В строке 1 количество должно быть больше нуля"), "sgEDO", 1,
         upd::kQuantity, false},
        {"price 1 234,5", [](TEDO_OutForm *w) { w->sgEDO->SetCells(upd::kPrice, 1, QStringLiteral("1 234,5")); },
         QStringLiteral("message"), QStringLiteral("В строке 1 в графе \"Цена без НДС\" не число: \"1 234,5\""),
         "sgEDO", 1, upd::kPrice, false},
    };
    for (const auto &c : cases) {
        // A fresh document for every case, so that one case's fault, paint or emptied id does not
        // reach the next.
        OpenNewDocument();
        c.change(w);
        EXPECT_FALSE(w->CheckBeforeBuild()) << c.name;
        EXPECT_EQ(dialogs->Texts(c.kind), QStringList{c.text}) << c.name;
        // Counts dialogs of every kind, so a second problem reported in another way would fail the
        // case too.
        EXPECT_EQ(dialogs->Texts().size(), 1) << c.name;
        // The window's focusWidget() is its own focus child, so the check does not depend on the
        // window being active on the desktop. The ASSERT guards the dereference on the next line.
        ASSERT_NE(w->focusWidget(), nullptr) << c.name;
        EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.focused)) << c.name;
        QWidget *focused = w->findChild<QWidget *>(QString::fromLatin1(c.focused));
        if (c.painted) {
            EXPECT_EQ(PaintedColor(focused), kRequiredColor) << c.name;
        }
        if (c.row >= 0) {
            EXPECT_EQ(w->sgEDO->Row(), c.row) << c.name;
            EXPECT_EQ(w->sgEDO->Col(), c.column) << c.name;
        }
        // Only the two EDO id cases use "ask". No answer is queued for them, and the refused text
        // must be gone afterwards.
        if (auto *edit = qobject_cast<QLineEdit *>(focused); edit && c.kind == QLatin1String("ask")) {
            EXPECT_TRUE(edit->text().isEmpty()) << c.name << ": a refused EDO id is emptied";
        }
    }
}

TEST_F(EdoOutChecksTest, CompleteDocumentPassesAndForgetsThePaint)
{
    OpenNewDocument();
    // First a refusal, so that there is paint for the passing check to remove.
    TypeKeys(w->edNamberSF, QString());
    EXPECT_FALSE(w->CheckBeforeBuild());
    EXPECT_EQ(PaintedColor(w->edNamberSF), kRequiredColor);

    // An INN with a trailing blank is the same INN.
    dialogs->Clear();
    TypeKeys(w->edNamberSF, QStringLiteral("16"));
    TypeKeys(w->edClientINN, kBuyerInn + QLatin1Char(' '));
    EXPECT_TRUE(w->CheckBeforeBuild());
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_NE(PaintedColor(w->edNamberSF), kRequiredColor);
    // With ids and address parts complete, the check has nothing to look up and sends no request.
    EXPECT_TRUE(fake.Received().isEmpty());
}

TEST_F(EdoOutChecksTest, CounterpartiesKeptPerInn)
{
    OpenNewDocument();
    // Quotes and an ampersand must come back from the settings unchanged.
    TypeKeys(w->edSeller, QStringLiteral("ООО \"Ромашка & Ко\""));
    TypeKeys(w->edClientAdres, QStringLiteral("Химки, Ленина 3"));
    w->edDomB->setText(QStringLiteral("3"));
    w->edKvartB->setText(QStringLiteral("7"));
    EXPECT_TRUE(w->CheckBeforeBuild());
    EXPECT_EQ(IniValue(kSellerInn, QStringLiteral("full_name")), QStringLiteral("ООО \"Ромашка & Ко\""));
    // The key was in the seller's section before; saving the party must not lose it.
    EXPECT_EQ(IniValue(kSellerInn, QStringLiteral("ogrn")), QStringLiteral("1027700000001"));
    EXPECT_EQ(IniValue(kBuyerInn, QStringLiteral("full_adress")), QStringLiteral("Химки, Ленина 3"));
    EXPECT_EQ(IniValue(kBuyerInn, QStringLiteral("house")), QStringLiteral("3"));
    EXPECT_EQ(IniValue(kBuyerInn, QStringLiteral("flat")), QStringLiteral("7"));
    // Not touched in this test, so the value written is the one the window took from the settings.
    EXPECT_EQ(IniValue(kBuyerInn, QStringLiteral("EDO_ID")), QStringLiteral("2LT-2"));
    // The buyer's section has no OGRN; each party keeps its own name.
    EXPECT_EQ(IniValue(kBuyerInn, QStringLiteral("ogrn")), kNoSetting);
    EXPECT_EQ(IniValue(kBuyerInn, QStringLiteral("full_name")), QStringLiteral("ООО Лютик"));

    // A document refused only for a missing OZON id has already kept its parties.
    OpenNewDocument();
    TypeKeys(w->edClientINN, QStringLiteral("7704217370"));
    TypeKeys(w->edClient, QStringLiteral("ООО \"Интернет Решения\""));
    // The buyer is replaced entirely: INN, name, EDO id and address parts, so that the check gets
    // as far as the goods ids.
    TypeKeys(w->edEdoB, QStringLiteral("2BM-7704217370"));
    w->edUlicaB->setText(QStringLiteral("Пресненская"));
    w->edDomB->setText(QStringLiteral("10"));
    w->edRegionKodB->setText(QStringLiteral("77"));
    // Only row 1 gets an id, so row 2 is the first one without and must be the row selected after
    // the refusal.
    w->sgEDO->SetCells(upd::kOzonId, 1, QStringLiteral("1001"));
    EXPECT_FALSE(w->CheckBeforeBuild());
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")),
              QStringList{QStringLiteral("ОШИБКА!\r\nВы отгружаете УПД на OZON и для каждого товара необходимо "
                                         "указать ID\r\nЗаполнить эти данные можно выгрузив xml из личного кабинета "
                                         "OZON")});
    EXPECT_EQ(w->sgEDO->Row(), 2);
    // The parties are saved before the goods ids are checked, so they are found in the settings
    // although the check returned false.
    EXPECT_EQ(IniValue(QStringLiteral("7704217370"), QStringLiteral("full_name")),
              QStringLiteral("ООО \"Интернет Решения\""));
    EXPECT_EQ(IniValue(QStringLiteral("7704217370"), QStringLiteral("EDO_ID")), QStringLiteral("2BM-7704217370"));
}

// An address the window filled (the look-up, the cache) is split into its parts by the address
// suggestions; one the user typed goes into the document as its line.
TEST_F(EdoOutChecksTest, SuggestionFillsAnAddressWithoutStreetAndHouse)
{
    OpenNewDocument();
    // Without street, house and region code the line has to be split. setText stands for the
    // program filling the field, as against the typing in the second half.
    w->edUlica->clear();
    w->edDom->clear();
    w->edRegionKod->clear();
    w->edSellerAdres->setText(QStringLiteral("Санкт-Петербург, Невский 28"));
    // The region code is the start of region_kladr_id: 7800000000000 gives 78.
    fake.Answer(QStringLiteral("POST"), kAddressPath,
                Suggestion({{QStringLiteral("postal_code"), QStringLiteral("191186")},
                            {QStringLiteral("region_kladr_id"), QStringLiteral("7800000000000")},
                            {QStringLiteral("region_with_type"), QStringLiteral("г Санкт-Петербург")},
                            {QStringLiteral("street"), QStringLiteral("Невский")},
                            {QStringLiteral("house"), QStringLiteral("28")}}));
    EXPECT_TRUE(w->CheckBeforeBuild());
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    // One request, for the seller; the buyer's cached address already has its parts.
    EXPECT_EQ(fake.Received(QStringLiteral("POST"), kAddressPath).size(), 1);
    EXPECT_EQ(w->edUlica->text(), QStringLiteral("Невский"));
    EXPECT_EQ(w->edDom->text(), QStringLiteral("28"));
    EXPECT_EQ(w->edRegionKod->text(), QStringLiteral("78"));
    // The parts found are kept in the settings as well as in the fields.
    EXPECT_EQ(IniValue(kSellerInn, QStringLiteral("street")), QStringLiteral("Невский"));
    EXPECT_EQ(IniValue(kSellerInn, QStringLiteral("region_code")), QStringLiteral("78"));

    OpenNewDocument();
    w->edUlica->clear();
    w->edDom->clear();
    w->edRegionKod->clear();
    // The same line, now typed: typing ticks MyAdrStr, so the missing parts no longer matter and
    // no suggestion is asked for.
    TypeKeys(w->edSellerAdres, QStringLiteral("Санкт-Петербург, Невский 28"));
    EXPECT_TRUE(w->MyAdrStr->isChecked());
    EXPECT_TRUE(w->CheckBeforeBuild());
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(fake.Received(QStringLiteral("POST"), kAddressPath).isEmpty());
    // The choice is kept with the party, replacing the 0 from kParties.
    EXPECT_EQ(IniValue(kSellerInn, QStringLiteral("my_adress")), QStringLiteral("1"));
}

// An address without street and house is looked up first; when nothing is found the user decides,
// and mrOk lets the document pass while mrCancel refuses it.
TEST_F(EdoOutChecksTest, IncompleteAddressAskedAndKeptOrRefused)
{
    const QString question =
        QStringLiteral("Адрес покупателя заполнен не полностью. Вы уверены, что хотите оставить его таким?");
    for (const int answer : {int(mrCancel), int(mrOk)}) {
        OpenNewDocument();
        w->edUlicaB->clear();
        w->edDomB->clear();
        fake.Answer(QStringLiteral("POST"), kAddressPath, NothingFound());
        // Queued before the check, because the dialog is answered while CheckBeforeBuild is still
        // running.
        dialogs->QueueAnswer(answer);
        // Kept, the address goes in as its line.
        EXPECT_EQ(w->CheckBeforeBuild(), answer == mrOk) << answer;
        EXPECT_EQ(dialogs->Texts(), QStringList{question}) << answer;
        EXPECT_EQ(fake.Received(QStringLiteral("POST"), kAddressPath).size(), 1) << answer;
        // Only a refusal sends the user back to the address line.
        if (answer == mrCancel) {
            EXPECT_EQ(w->focusWidget(), w->edClientAdres);
        }
    }
}

TEST_F(EdoOutChecksTest, MissingSellerIdFetchedOrRefused)
{
    OpenNewDocument();
    TypeKeys(w->edEdo, QString());
    // The check fetches the missing id by the seller's INN, puts it into the field and goes on
    // without a refusal.
    fake.Answer(QStringLiteral("GET"), EdoIdPath(kSellerInn), EdoId(QStringLiteral("2LT-77")));
    EXPECT_TRUE(w->CheckBeforeBuild());
    EXPECT_EQ(w->edEdo->text(), QStringLiteral("2LT-77"));

    OpenNewDocument();
    TypeKeys(w->edEdo, QString());
    // The service's own text, "не найден", is passed on inside the message.
    fake.Answer(QStringLiteral("GET"), EdoIdPath(kSellerInn), EdoIdRefused(404, QStringLiteral("не найден")));
    EXPECT_FALSE(w->CheckBeforeBuild());
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Не удалось получить идентификатор ЭДО для ИНН 7701234567\r\nне найден\r\n"
                                         "Введите его самостоятельно")});
    // A failed fetch yields two dialogs: the message with the reason, then the same refusal as for
    // an id that was never given.
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")),
              QStringList{QStringLiteral("Не заполнен идентификатор ЭДО продавца. Создание УПД не возможно!")});
    EXPECT_EQ(w->focusWidget(), w->edEdo);
}

TEST_F(EdoOutChecksTest, OzonDocumentWithoutCodesAsksAboutRows)
{
    OpenNewDocument();
    // With this id, missing or surplus codes raise questions the user may accept, instead of
    // refusing the document outright.
    w->edEDO_id->setText(QStringLiteral("xmlOZ_null"));
    // Row 2 has no codes and is the one counted in the first question ("всего 1"). Row 1 has 3
    // codes for a quantity of 2 and is the only one listed in the second.
    w->sgEDO->SetCells(upd::kCodes, 2, QStringLiteral("0"));
    w->sgEDO->SetCells(upd::kCodes, 1, QStringLiteral("3"));
    // One answer per question, in the order they appear: the first is accepted and the second
    // cancelled, which alone makes the check fail.
    dialogs->QueueAnswer(mrOk);
    dialogs->QueueAnswer(mrCancel);
    EXPECT_FALSE(w->CheckBeforeBuild());
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")),
              QStringList({QStringLiteral("ВНИМАНИЕ!\r\nНе для всех товаров (всего 1) указаны коды маркировки\r\n"
                                          "Отправить УПД без кодов маркировки?"),
                           QStringLiteral("ВНИМАНИЕ!\r\nКоличество кодов маркировки не соответствует количеству "
                                          "товаров\r\n\r\nСтрока 1\tКоличество 2\tКодов 3\r\n\r\n\r\nОтправить УПД c "
                                          "несоответствиями?")}));
    // No counterparty is kept for it.
    dialogs->Clear();
    // The changed name would reach the settings if the parties were saved; the last check finds
    // the old one although the document passed.
    TypeKeys(w->edClient, QStringLiteral("другое"));
    // Both questions come again on a second check, so two answers are needed.
    dialogs->QueueAnswer(mrOk);
    dialogs->QueueAnswer(mrOk);
    EXPECT_TRUE(w->CheckBeforeBuild());
    EXPECT_EQ(IniValue(kBuyerInn, QStringLiteral("full_name")), QStringLiteral("ООО Лютик"));
}
