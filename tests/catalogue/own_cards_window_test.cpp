// The participant's own cards against the fake catalogue, as the user meets them in the card
// form: the list over pages, one card loaded into the editor, "РЕКВИЗИТЫ" into the card table
// and the GTIN base file.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "core/text_helpers.h"
#include "platform/clock.h"
#include "platform/cp1251.h"
#include "services/web_request.h"
#include "support/program_fixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QToolButton>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

using namespace CatalogueFake;

namespace {

const QString kBaseFile = QStringLiteral("Gtin_lp_7707083893.txt");

QString OwnGtin(int i)
{
    return QString::number(4600000000000LL + i);
}

// Listed cards i = first .. first + count - 1 of a clothing heading.
QList<ListedGood> OwnGoods(int first, int count, const QString &tnved = "6204430000")
{
    QList<ListedGood> goods;
    for (int i = first; i < first + count; ++i)
        goods.append({OwnGtin(i), QStringLiteral("Платье №%1").arg(i), "draft", QString::number(i), tnved});
    return goods;
}

// The full card of listed card i.
Card OwnFullCard(int i)
{
    Card c = CardOf(OwnGtin(i), QStringLiteral("Платье №%1 \"Весна\"").arg(i),
                    {Attr{"", "6204", {}, 3959}, Attr{"", "6204430000", {}, 13933}, Attr{"", "КРАСНЫЙ", {}, 36},
                     Attr{"", "КИТАЙ", {}, 2630}});
    c.goodId = QString::number(i);
    c.brand = "Бренд";
    return c;
}

// The line the base file must hold for card i, spelt out here field by field.
QString OwnBaseLine(int i)
{
    return QStringLiteral("0;0%1;\"Платье №%2 &quot;Весна&quot;\";\"Бренд\";\"\";\"\";\"КРАСНЫЙ\";\" \";\"\";\"\";"
                          "\"\";\"\";\"\";6204430000;6204;\"156: КИТАЙ (CN|CHN)\";CN;7707083893;\"Опубликована\";"
                          "\"Единица товара\";")
        .arg(OwnGtin(i))
        .arg(i);
}

const QString kOwnTitleLine = QStringLiteral(
    "№;GTIN;\"Наименование товара\";Бренд;\"Вид товара\";Артикул/Модель;Цвет;\"Размер одежды\";\"Целевой пол\";"
    "\"Состав изделия\";\"Размер изделия\";Текстиль;Возраст;\"ТН ВЭД\";\"Гр.ТН ВЭД\";Страна;Country;"
    "\"ИНН произв.\";Статус;\"Тип карточки\";;;;;;;;;;");

class OwnCards : public CardFeedTest
{
protected:
    QStringList Offsets() const
    {
        QStringList offsets;
        for (const FakeService::Request &r : catalogue.Requests(Call::ProductList))
            offsets << QUrlQuery(r.query).queryItemValue("offset");
        return offsets;
    }
    QList<QStringList> DetailBatchesAsked() const
    {
        QList<QStringList> batches;
        for (const FakeService::Request &r : catalogue.Requests(Call::OwnCards))
            batches << QUrlQuery(r.query).queryItemValue("gtins", QUrl::FullyDecoded).split(';');
        return batches;
    }
    // `total` cards answered in pages of 1000, all of the group, with their full cards.
    void ListOf(int total)
    {
        for (int offset = 0; offset < std::max(total, 1); offset += 1000)
            catalogue.ScriptOnce(Call::ProductList,
                                 ProductListPage(total, OwnGoods(offset + 1, std::min(1000, total - offset))));
        QList<Card> cards;
        for (int i = 1; i <= total; ++i)
            cards << OwnFullCard(i);
        catalogue.SetCards(false, cards);
    }
    static void AskList(CardForm *f) { QTest::mouseClick(f->sbGetNK, Qt::LeftButton); }
    static void AskDetails(CardForm *f)
    {
        ASSERT_TRUE(f->sbRek->isVisible());
        QTest::mouseClick(f->sbRek, Qt::LeftButton);
    }
    static QList<QStringList> TableRows(const CardForm *f)
    {
        QList<QStringList> rows;
        for (int r = 0; r < f->sgNK->RowCount(); ++r)
            rows << f->sgNK->Rows(r);
        return rows;
    }
    static void DoubleClickRow(CardForm *f, int row)
    {
        const QModelIndex index = f->sgNK->model()->index(row, 2);
        f->sgNK->scrollTo(index);
        QTest::mouseClick(f->sgNK->viewport(), Qt::LeftButton, {}, f->sgNK->visualRect(index).center());
        QTest::mouseDClick(f->sgNK->viewport(), Qt::LeftButton, {}, f->sgNK->visualRect(index).center());
    }
    static QString Text(CardForm *f, const char *control) { return ControlText(f->FieldByName(control)); }
};

// Three pages one second apart; the middle one is refused for the rate limit and told, the
// others fill the table with the group's cards only.
TEST_F(OwnCards, ListComesOverPagesWithARateLimitBetween)
{
    StartOnFake();
    QList<ListedGood> first = OwnGoods(1, 1000); // a full page: the list goes on
    first[3].tnved = "6109100000";               // a T-shirt is not of the group
    first[1].name = "Платье &quot;Весна&quot;";
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(2500, first));
    catalogue.ScriptOnce(Call::ProductList, RateLimited({{"Retry-After", "5"}}));
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(2500, OwnGoods(2001, 2)));
    const QDateTime before = Now();
    WithForm([&](CardForm *f) {
        AskList(f);
        EXPECT_EQ(f->CardTableMode, "AL");
        const QList<QStringList> rows = TableRows(f);
        ASSERT_EQ(rows.size(), 1002);
        EXPECT_EQ(rows[0], LpDescriptor().listColumns);
        EXPECT_EQ(rows[1], QStringList({"1", OwnGtin(1), "Платье №1", "Бренд", "Черновик", "Черновик", "1",
                                        "2026-01-02", "03:04:05"}));
        EXPECT_EQ(rows[2][2], "Платье \"Весна\"");
        EXPECT_EQ(rows[4][0], "4");
        EXPECT_EQ(rows[4][1], OwnGtin(5));
        EXPECT_EQ(rows[1000][0], "1000");
        EXPECT_EQ(rows[1000][1], OwnGtin(2001));
        EXPECT_EQ(rows[1001][6], "2002");
        EXPECT_EQ(f->sgNkShad->RowCount(), 1002);
        EXPECT_EQ(f->sgNkShad->Rows(1001), rows[1001]);
        EXPECT_TRUE(f->sbRek->isVisibleTo(f));
        EXPECT_TRUE(f->pStatNK->isVisibleTo(f));
        EXPECT_EQ(EntriesOf(f->cbStatOtbor), QStringList({"Любой статус", "Черновик"}));
        EXPECT_TRUE(f->pModerat->isVisibleTo(f));
        EXPECT_FALSE(f->pb1->isVisible());
        EXPECT_EQ(f->lbItog->text(), "1001");
    });
    EXPECT_EQ(Offsets(), QStringList({"0", "1000", "2000"}));
    const QUrlQuery query(catalogue.Requests(Call::ProductList).value(0).query);
    EXPECT_EQ(query.queryItemValue("limit"), "1000");
    EXPECT_EQ(query.queryItemValue("good_status"), "draft");
    EXPECT_EQ(dialogs->Texts(), QStringList{"Ошибка (429) при запросе карточек. Описание: "
                                            + nk::NkHttpStatusText(429, LpDescriptor().status0Text)});
    EXPECT_EQ(before.msecsTo(Now()), 1000) << "one pause after the one further page that came";
}

// The pages stop on what they bring: a service answering the whole list on every page gives
// the list once, a page short of the thousand or empty is the last, and later replies that
// promise more cards than the first never add pages to those the first total allows.
TEST_F(OwnCards, ListStopsOnWhatThePagesBring)
{
    StartOnFake();
    const struct {
        const char *name;
        QList<FakeService::Reply> once; // the first replies, in order
        FakeService::Reply every;       // every reply after them
        QStringList offsets;
        int rows;
    } cases[] = {
        {"the whole list of 2 500 on every page", {}, ProductListPage(2500, OwnGoods(1, 2500)), {"0"}, 2500},
        {"300 cards on every page, a total of 100 000", {}, ProductListPage(100000, OwnGoods(1, 300)), {"0"}, 300},
        {"an empty second page of 5 000",
         {ProductListPage(5000, OwnGoods(1, 1000))},
         ProductListPage(5000, {}),
         {"0", "1000"},
         1000},
        {"a short second page of 5 000",
         {ProductListPage(5000, OwnGoods(1, 1000)), ProductListPage(5000, OwnGoods(1001, 10))},
         ProductListPage(5000, OwnGoods(1, 1000)),
         {"0", "1000"},
         1010},
        {"later totals of a million after a first of 2 000",
         {ProductListPage(2000, OwnGoods(1, 1000))},
         ProductListPage(1000000, OwnGoods(1001, 1000)),
         {"0", "1000"},
         2000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        catalogue.Script(Call::ProductList, c.every);
        for (const FakeService::Reply &r : c.once)
            catalogue.ScriptOnce(Call::ProductList, r);
        const qsizetype asked = Offsets().size();
        WithForm([&](CardForm *f) {
            AskList(f);
            EXPECT_EQ(f->sgNK->RowCount(), c.rows + 1);
            EXPECT_EQ(f->lbItog->text(), QString::number(c.rows));
        });
        EXPECT_EQ(Offsets().mid(asked), c.offsets);
        EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join('\n').toStdString();
    }
}

// A list without a card of the group leaves the prepared table as it was, after the user's yes.
TEST_F(OwnCards, ListOutsideTheGroupLeavesTheTable)
{
    StartOnFake();
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(2, OwnGoods(1, 2, "6109100000")));
    WithForm([&](CardForm *f) {
        f->sgNK->SetRowCount(2);
        f->sgNK->SetColCount(31);
        f->sgNK->SetCells(1, 1, "Подготовленная карточка");
        dialogs->QueueAnswer(mrOk);
        AskList(f);
        EXPECT_EQ(f->CardTableMode, "TK");
        EXPECT_EQ(f->sgNK->Cells(1, 1), "Подготовленная карточка");
    });
    EXPECT_EQ(dialogs->Texts(), QStringList({"        Вы уверены, что хотите запросить карточки из НК?\r\n"
                                             "Табличная часть будет очищена и заполнена карточками из каталога.",
                                             "У Вас нет карточек в статусе: Черновик"}));
}

// A reply of another shape than the list is told with the call, and the table is left alone.
TEST_F(OwnCards, UnreadableListIsToldWithTheCall)
{
    StartOnFake();
    const struct {
        const char *name;
        FakeService::Reply reply;
    } cases[] = {
        {"a page of the server's", NotJson()},
        {"a cut-off body", Ok(R"({"result":{"total":3,"goods":[{"gtin":"46)")},
        {"an empty object", Ok("{}")},
    };
    WithForm([&](CardForm *f) {
        for (const auto &c : cases) {
            catalogue.ScriptOnce(Call::ProductList, c.reply);
            dialogs->Clear();
            AskList(f);
            EXPECT_EQ(dialogs->Texts(), QStringList{"Не удалось прочитать ответ Национального каталога (статус 200) "
                                                    "на запрос GET /v4/product-list"})
                << c.name;
            EXPECT_EQ(f->sgNK->RowCount(), 1) << c.name;
        }
    });
}

// A double click on a listed card loads the participant's own card into the editor.
TEST_F(OwnCards, DoubleClickLoadsTheOwnCard)
{
    StartOnFake();
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(1, OwnGoods(1, 1)));
    Card card = CardOf(OwnGtin(1), "Брюки",
                       {Attr{"", "6203421100", {}, 13933}, Attr{"", "ХЛОПОК 100%", {}, 2483},
                        Attr{"", "ART-9", "Артикул", 13914}, Attr{"", "КНР (КИТАЙСКАЯ НАРОДНАЯ РЕСПУБЛИКА)", {}, 2630},
                        Attr{"", "ДС-1:::2024-02-29", {}, 23557}, Attr{"", "СС-2", {}, 23561},
                        Attr{"", "Брюки мужские летние", {}, 2478}});
    card.goodId = "1";
    card.isKit = true;
    card.isTechGtin = true;
    catalogue.SetCards(false, {card});
    WithForm([&](CardForm *f) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        AskList(f);
        DoubleClickRow(f, 1);
        EXPECT_EQ(Text(f, "cbTovarGtin"), "Техническая карточка") << "the last true kind flag";
        EXPECT_EQ(Text(f, "acGtinBox"), OwnGtin(1));
        EXPECT_FALSE(f->FieldByName("acGtinBox")->isEnabled());
        EXPECT_EQ(Text(f, "edGoodId"), "1");
        EXPECT_EQ(Text(f, "ckbMy"), "1");
        EXPECT_EQ(Text(f, "mmNK"), "Брюки мужские летние");
        EXPECT_TRUE(Text(f, "cbTnved_G").startsWith("6203")) << Text(f, "cbTnved_G").toStdString();
        EXPECT_TRUE(Text(f, "edTNVED").startsWith("6203421100")) << Text(f, "edTNVED").toStdString();
        EXPECT_EQ(Text(f, "mmSostav"), "ХЛОПОК 100%");
        EXPECT_EQ(Text(f, "cbArtikul"), "Артикул");
        EXPECT_EQ(Text(f, "edArtikul"), "ART-9");
        EXPECT_EQ(Text(f, "ACcbCountry"), "156: КИТАЙ (CN|CHN)");
        EXPECT_EQ(Text(f, "edDS"), "ДС-1");
        EXPECT_EQ(Text(f, "tDS"), "29.02.2024");
        EXPECT_EQ(Text(f, "edSS"), "СС-2");
        EXPECT_EQ(f->CardTableMode, "AL") << "the look-up leaves the table";
    });
    const auto asked = catalogue.Requests(Call::OwnCard);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(QUrlQuery(asked[0].query).queryItemValue("gtin"), OwnGtin(1));
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join('\n').toStdString();
}

// A loaded card's country, by the two letters the feeds send or by its name, selects that very
// country, and the card saved again sends its code back.
TEST_F(OwnCards, LoadedCountryIsSentBackAsItCame)
{
    StartOnFake();
    const struct {
        const char *value;
        const char *entry;
        const char *sent;
    } cases[] = {
        {"RU", "643: РОССИЯ (RU|RUS)", "RU"}, // not "НАУРУ (NR|NRU)"
        {"ЛИВИЯ", "434: ЛИВИЯ (LY|LBY)", "LY"},
        {"IN", "356: ИНДИЯ (IN|IND)", "IN"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        const QString gtin = "4600000000107"; // a valid check digit: the card is sent
        catalogue.ScriptOnce(Call::ProductList, ProductListPage(1, {{gtin, "Брюки", "draft", "1", "6203421100"}}));
        Card card = CardOf(gtin, "Брюки",
                           {Attr{"", "6203421100", {}, 13933}, Attr{"", "ХЛОПОК 100%", {}, 2483},
                            Attr{"", "ART-9", "Артикул", 13914}, Attr{"", QString::fromUtf8(c.value), {}, 2630}});
        card.goodId = "1";
        catalogue.SetCards(false, {card});
        const qsizetype sent = Feeds().size();
        QString shown;
        WithForm([&](CardForm *f) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
            AskList(f);
            DoubleClickRow(f, 1);
            shown = Text(f, "ACcbCountry");
            SetControl(f, "ACcbSize", "48");
            QTest::mouseClick(f->sbSaveOneKard, Qt::LeftButton);
        });
        EXPECT_EQ(shown, QString::fromUtf8(c.entry));
        ASSERT_EQ(Feeds().size(), sent + 1) << dialogs->Texts().join('\n').toStdString();
        const auto feed = nlohmann::json::parse(Feeds().last().toStdString());
        std::string code;
        for (const auto &attr : feed[0]["good_attrs"])
            if (attr["attr_id"] == 2630)
                code = attr["attr_value"].get<std::string>();
        EXPECT_EQ(code, c.sent) << Feeds().last().toStdString();
        dialogs->Clear();
    }
}

// The public card of any GTIN, and the refusals of the look-up each in its own words.
TEST_F(OwnCards, PublicCardAndTheRefusalsOfTheLookUp)
{
    StartOnFake();
    Card card = CardOf("4650000000017", "Шарф", {Attr{"", "6214100000", {}, 13933}, Attr{"", "ЗЕЛЕНЫЙ", {}, 36}});
    card.goodId = "77";
    catalogue.SetCards(true, {card});
    const QString gtin = "4650000000017";
    WithForm([&](CardForm *f) {
        EXPECT_TRUE(f->GetOneTovarGS1(gtin, 2));
        EXPECT_EQ(Text(f, "mmNK"), "Шарф");
        EXPECT_EQ(Text(f, "ACcbColor"), "ЗЕЛЕНЫЙ");
        EXPECT_EQ(Text(f, "edGoodId"), "77");
        EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join('\n').toStdString();

        const struct {
            const char *name;
            FakeService::Reply reply;
            QStringList texts;
        } cases[] = {
            {"no such card", NoCard(), {"GTIN 4650000000017 не найден в системе. Попробуйте повторить запрос позже"}},
            {"rate limit with a wait",
             RateLimited({{"Retry-After", "37"}}),
             {"Информация по GTIN, не принадлежащих производителю, ограничена со стороны GS1\r\n"
              "Следующую карточку можно получить через 37 сек."}},
            // Without a wait the limit is still told: the refused look-up never passes for a loaded card.
            {"rate limit without a wait",
             RateLimited({}),
             {"Информация по GTIN, не принадлежащих производителю, ограничена со стороны GS1\r\n"
              "Повторите запрос позже"}},
            {"a refusal", Refusal(404, {}), {"Ошибка (404). " + TrueApiStatusText(404)}},
            {"an empty result", Ok(R"({"result":[]})"), {"Ошибка в структуре принятых данных"}},
            {"a page of the server's",
             NotJson(),
             {"Не удалось прочитать ответ Национального каталога (статус 200) на запрос GET /v3/product"}},
            {"a cut-off body",
             Ok(R"({"result":[{"good_id":7,"good_name":"Ша)"),
             {"Не удалось прочитать ответ Национального каталога (статус 200) на запрос GET /v3/product"}},
        };
        for (const auto &c : cases) {
            catalogue.ScriptOnce(Call::PublicCard, c.reply);
            SetControl(f, "mmNK", "прежнее");
            dialogs->Clear();
            EXPECT_FALSE(f->GetOneTovarGS1(gtin, 2)) << c.name;
            EXPECT_EQ(dialogs->Texts(), c.texts) << c.name;
            EXPECT_EQ(Text(f, "mmNK"), "прежнее") << c.name;
            EXPECT_EQ(Text(f, "edGoodId"), "") << c.name;
        }
    });
    EXPECT_TRUE(catalogue.Requests(Call::OwnCard).isEmpty());
}

// 2 500 listed cards: 100 batches of 25 in the order listed, every row a card row, and the
// base file byte for byte, with a line per card.
TEST_F(OwnCards, DetailsOfManyCardsFillTheTableAndTheBaseFile)
{
    StartOnFake();
    ListOf(2500);
    WithForm([&](CardForm *f) {
        AskList(f);
        ASSERT_EQ(f->sgNK->RowCount(), 2501);
        AskDetails(f);
        EXPECT_EQ(f->CardTableMode, "TK");
        EXPECT_EQ(f->sgNK->ColCount(), 31);
        EXPECT_FALSE(f->sbRek->isVisibleTo(f));
        EXPECT_EQ(f->sgNK->Cells(14, 2500), OwnGtin(2500));
        EXPECT_EQ(f->sgNK->Cells(1, 2500), "Платье №2500 \"Весна\"");
        EXPECT_EQ(f->sgNK->Cells(16, 1), "CN");
        EXPECT_EQ(Text(f, "ACcbColor"), "КРАСНЫЙ") << "the first row is loaded into the editor";
        EXPECT_EQ(Text(f, "edGoodId"), "1");
    });
    const QList<QStringList> batches = DetailBatchesAsked();
    ASSERT_EQ(batches.size(), 100);
    EXPECT_EQ(batches[0].size(), 25);
    EXPECT_EQ(batches[0].first(), OwnGtin(1));
    EXPECT_EQ(batches[99].last(), OwnGtin(2500));
    QString expected = kOwnTitleLine + "\r\n";
    for (int i = 1; i <= 2500; ++i)
        expected += OwnBaseLine(i) + "\r\n";
    const QByteArray bytes = ReadProgramFile(kBaseFile);
    EXPECT_EQ(bytes.size(), ToCp1251(expected).size());
    EXPECT_TRUE(bytes == ToCp1251(expected)) << FromCp1251(bytes.left(600)).toStdString();
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join('\n').toStdString();
}

// A line break in a card's own words (CR LF, CR or LF) is a blank in its base line: each card
// stays one record of the file, as its readers take it.
TEST_F(OwnCards, LineBreaksOfACardStayInItsBaseLine)
{
    StartOnFake();
    ListOf(2);
    Card broken = OwnFullCard(1);
    broken.name = "Куртка\r\nмужская\rлетняя\nсиняя";
    broken.attrs[2].value = "КРАСНЫЙ\r\nБЕЛЫЙ";
    catalogue.SetCards(false, {broken, OwnFullCard(2)});
    WithForm([&](CardForm *f) {
        AskList(f);
        AskDetails(f);
    });
    const QString first = OwnBaseLine(1)
                              .replace("Платье №1 &quot;Весна&quot;", "Куртка мужская летняя синяя")
                              .replace("\"КРАСНЫЙ\"", "\"КРАСНЫЙ БЕЛЫЙ\"");
    EXPECT_EQ(FromCp1251(ReadProgramFile(kBaseFile)),
              kOwnTitleLine + "\r\n" + first + "\r\n" + OwnBaseLine(2) + "\r\n");
}

// Asked again, the cards replace their lines: the file has one line a GTIN, as its readers take it.
TEST_F(OwnCards, DetailsAgainReplaceTheirLines)
{
    StartOnFake();
    WriteProgramFile(kBaseFile, ToCp1251(kOwnTitleLine + "\r\n1;04600000000999;\"Чужая строка\";\r\n0;0" + OwnGtin(2)
                                         + ";\"старое\";\r\n"));
    for (int round = 0; round < 2; ++round) {
        ListOf(3);
        WithForm([&](CardForm *f) {
            AskList(f);
            AskDetails(f);
        });
    }
    EXPECT_EQ(FromCp1251(ReadProgramFile(kBaseFile)), kOwnTitleLine + "\r\n1;04600000000999;\"Чужая строка\";\r\n"
                                                          + OwnBaseLine(2) + "\r\n" + OwnBaseLine(1) + "\r\n"
                                                          + OwnBaseLine(3) + "\r\n");
}

// A batch that fails stops the run with the batch named; the cards before it are in the base
// file, the table stays as listed.
TEST_F(OwnCards, FailedBatchIsToldAndKeepsWhatCame)
{
    StartOnFake();
    ListOf(60);
    QList<Card> firstBatch;
    for (int i = 1; i <= 25; ++i)
        firstBatch << OwnFullCard(i);
    catalogue.ScriptOnce(Call::OwnCards, CardsReply(firstBatch));
    catalogue.ScriptOnce(Call::OwnCards, Refusal(500, {"Внутренняя ошибка"}));
    WithForm([&](CardForm *f) {
        AskList(f);
        const QList<QStringList> listed = TableRows(f);
        AskDetails(f);
        EXPECT_EQ(f->CardTableMode, "AL");
        EXPECT_EQ(TableRows(f), listed);
        EXPECT_TRUE(f->sbRek->isVisibleTo(f)) << "it can be asked again";
    });
    EXPECT_EQ(DetailBatchesAsked().size(), 2);
    EXPECT_EQ(dialogs->Texts(), QStringList{"Реквизиты карточек получены не полностью: пакет 2 из 3 (GTIN "
                                            + OwnGtin(26) + " - " + OwnGtin(50) + ") не получен.\r\nОшибка (500) "
                                            + nk::NkHttpStatusText(500, LpDescriptor().status0Text)
                                            + "\r\nКарточек записано в базу GTIN: 25"});
    const QStringList lines = FromCp1251(ReadProgramFile(kBaseFile)).split("\r\n");
    ASSERT_EQ(lines.size(), 27); // titles, 25 cards, the empty text after the last line end
    EXPECT_EQ(lines[25], OwnBaseLine(25));
}

// A batch answered with something else than the catalogue's cards changes nothing and names the call.
TEST_F(OwnCards, UnreadableDetailsWriteNothing)
{
    StartOnFake();
    const struct {
        const char *name;
        FakeService::Reply reply;
    } cases[] = {
        {"a page of the server's", NotJson()},
        {"a cut-off body", Ok(R"({"result":[{"good_id":"1","good_name":"Пла)")},
        {"an empty object", Ok("{}")},
        {"a result that is no list", Ok(R"({"result":{"good_id":"1"}})")},
    };
    for (const auto &c : cases) {
        ListOf(3);
        catalogue.ScriptOnce(Call::OwnCards, c.reply);
        dialogs->Clear();
        WithForm([&](CardForm *f) {
            AskList(f);
            AskDetails(f);
            EXPECT_EQ(f->CardTableMode, "AL") << c.name;
            EXPECT_EQ(f->sgNK->Cells(2, 1), "Платье №1") << c.name;
        });
        ASSERT_EQ(dialogs->Texts().size(), 1) << c.name;
        EXPECT_TRUE(dialogs->Texts()[0].contains("Не удалось прочитать ответ Национального каталога (статус 200) на "
                                                 "запрос GET /v3/feed-product"))
            << c.name;
        EXPECT_TRUE(ReadProgramFile(kBaseFile).isEmpty()) << c.name;
    }
}

} // namespace
