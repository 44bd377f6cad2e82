// "Просмотр кодов" of the outgoing-УПД window: the document's codes in the main code table
// (long codes cut with their tails, one goods line or all), and the OZON check of their
// status and owner with its notice, against the True API fake.
#include "edo/edo_out_form.h"

#include "app/markirovka.h"
#include "app/windows.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "documents/volume_sort_panel.h"
#include "edo/core/upd_columns.h"
#include "edo/message_form.h"
#include "edo/upd_window_fixtures.h"
#include "fake/cis_fake.h"
#include "fake/edo_lite_fake.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "support/program_test.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <array>
#include <functional>

namespace {

using upd_window::GoodsLine501;
using upd_window::Kiz;
using upd_window::KizCount;

const QString kCodesOwnInn = QStringLiteral("7701234567");
const QString kCodesOtherInn = QStringLiteral("5009876543");
const QString kCodesOzonInn = QStringLiteral("7704217370");
const QString kCodesUnchecked = QStringLiteral("Проверка статусов кодов маркировки не завершена: получены ответы не "
                                               "на все коды.\r\nКоды из документа не удалены");

// An УПД of format 5.01 from the participant to a buyer with these goods lines.
QString CodesUpd(const QString &lines)
{
    return upd_window::Upd501(
        QStringLiteral("<СвЮЛУч НаимОрг=\"ООО Ромашка\" ИННЮЛ=\"7701234567\" КПП=\"770101001\"/>"),
        QStringLiteral("<СвЮЛУч НаимОрг=\"ООО Интернет Решения\" ИННЮЛ=\"7704217370\" КПП=\"770401001\"/>"), lines);
}

FakeService::Reply CodesReply(int status, const QByteArray &body)
{
    FakeService::Reply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

class EdoOutCodesTest : public ProgramTest
{
protected:
    FakeService edo;
    FakeService api;
    CisFake::CisService cis{api};
    QTimer watch;

    void SetUp() override
    {
        ProgramTest::SetUp();
        WriteSettings(EdoLiteFake::Settings(edo)
                      + QStringLiteral("Suggestion=%1\nTrueApi=%2\n").arg(edo.Host(), api.Host()));
        Start();
        w = EDO_OutForm;
        m = Markirovka;
        ASSERT_NE(w, nullptr);
        m->INN_CZ->setText(kCodesOwnInn);
        CurrentToken = QStringLiteral("tok-codes");
    }
    void TearDown() override
    {
        watch.stop();
        if (w)
            w->close();
        ProgramTest::TearDown();
        CurrentToken.clear();
        SignData.clear();
        TableMode = QStringLiteral("CZ");
    }

    // An outgoing document of EDO lite shown by its id.
    void ShowLiteDocument(const QString &lines)
    {
        EdoLiteFake::AnswerContent(edo, QStringLiteral("d-1"), ToCp1251(CodesUpd(lines)));
        EdoDocCodes->clear();
        w->edEDO_id->setText(QStringLiteral("d-1"));
        w->edEdoStatus->setText(QStringLiteral("Подписан"));
        w->show();
        QApplication::processEvents();
    }
    // A ready OZON document handed over to the window, in the OZON check's mode.
    void ShowOzonDocument(const QString &text)
    {
        SignData = text;
        w->edEDO_id->setText(QStringLiteral("xmlOZ"));
        w->edEdoStatus->setText(QStringLiteral("Черновик"));
        w->show();
        QApplication::processEvents();
        w->edEDO_id->setText(QStringLiteral("xmlOZ_OK"));
    }
    // The user picks the scope and presses "Просмотр кодов".
    void ViewCodes(const QString &scope)
    {
        auto *vid = Control<QComboBox>(w, "cbVidEDO");
        vid->setCurrentIndex(vid->findText(scope));
        auto *button = Control<QPushButton>(w, "sbSkanEDO");
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A click on a goods row of the grid (in its name column).
    void ClickRow(int row)
    {
        const QRect r = w->sgEDO->visualRect(w->sgEDO->model()->index(row, upd::kName));
        QTest::mouseClick(w->sgEDO->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }
    QStringList TableCol(int col) const { return m->sgKod->Cols(col); }

    TEDO_OutForm *w = nullptr;
    TMarkirovka *m = nullptr;
};

TEST_F(EdoOutCodesTest, UnitAndPackageCodesGoIntoTheCodeTableWithLongCodesCut)
{
    const QString shortKiz = Kiz(1);
    const QString tail = QStringLiteral("91EE10") + QStringLiteral("92") + QString(44, QLatin1Char('A'));
    const QString longKiz = Kiz(2) + tail;
    ASSERT_EQ(longKiz.size(), 83);
    const QString thirdKiz = Kiz(3);
    const QString pack = QStringLiteral("00046000000000000017");
    ShowLiteDocument(GoodsLine501(1, {shortKiz, longKiz}) + GoodsLine501(2, {thirdKiz}, {pack}));
    ASSERT_TRUE(w->isVisible());

    ViewCodes(QStringLiteral("Документ"));

    ASSERT_EQ(m->sgKod->RowCount(), 4);
    EXPECT_EQ(m->sgKod->ColCount(), 6);
    EXPECT_EQ(TableCol(0), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(TableCol(1), (QStringList{shortKiz, Kiz(2), thirdKiz, pack}));
    EXPECT_EQ(TableCol(2), (QStringList{QString(), kGs + tail.left(6) + kGs + tail.mid(6), QString(), QString()}));
    EXPECT_EQ(TableCol(3), (QStringList{U("Платье 1"), U("Платье 1"), U("Платье 2"), U("Платье 2")}));
    EXPECT_EQ(TableCol(5), (QStringList{"1", "1", "2", "2"}));
    EXPECT_EQ(m->sgKodZ->Cells(3, 0), U("Наименование товаров"));
    EXPECT_EQ(m->sgKodZ->Cells(4, 0), U("Цена"));
    EXPECT_EQ(m->sgKodZ->Cells(5, 0), U("№ стр"));
    EXPECT_GE(m->sgKod->ColWidths(5), 70);
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    // The user goes on in the main window.
    EXPECT_FALSE(w->isVisible());
}

TEST_F(EdoOutCodesTest, MultiPackCodesOfAVolumeSortGroupFillTheVolumeSortGrid)
{
    const QString group = ProductGroup;
    ProductGroup = QStringLiteral("milk");
    const QString multiPack = QStringLiteral("02046000000000243712");
    ShowLiteDocument(GoodsLine501(1, {Kiz(1)}, {multiPack}));
    ViewCodes(QStringLiteral("Документ"));

    const StringGrid *osu = m->findChild<VolumeSortPanel *>(QStringLiteral("pOSU"))->sgOSU;
    ASSERT_EQ(osu->RowCount(), 2);
    EXPECT_EQ(osu->Rows(0), (QStringList{U("№"), U("Количество"), U("GTIN"), U("Наименование")}));
    EXPECT_EQ(osu->Rows(1), (QStringList{"1", "12", "04600000000024", U("Платье 1")}));
    EXPECT_EQ(osu->FixedRows(), 1);
    ProductGroup = group;
}

TEST_F(EdoOutCodesTest, OneLineTakenThenTheWholeDocumentGivesEveryCode)
{
    // Lines 1 and 10: a line's codes are those whose line number is exactly its own.
    QString lines;
    for (int n = 1; n <= 10; ++n)
        lines += GoodsLine501(n, {Kiz(n * 10), Kiz(n * 10 + 1)});
    ShowLiteDocument(lines);
    for (int n = 1; n <= 10; ++n) {
        upd_window::KnowCode(cis, Kiz(n * 10), QStringLiteral("INTRODUCED"), kCodesOwnInn);
        upd_window::KnowCode(cis, Kiz(n * 10 + 1), QStringLiteral("INTRODUCED"), kCodesOwnInn);
    }
    // The OZON check keeps the window open between the two transfers; every code is clean,
    // so no notice comes.
    w->edEDO_id->setText(QStringLiteral("xmlOZ_OK"));
    bool noticed = false;
    WhenNoticeShown(watch, [&](TMessageForm *f) {
        noticed = true;
        f->close();
    });

    ClickRow(1);
    ViewCodes(QStringLiteral("Позиция"));
    EXPECT_EQ(TableCol(1), (QStringList{Kiz(10), Kiz(11)}));
    ClickRow(10);
    ViewCodes(QStringLiteral("Позиция"));
    EXPECT_EQ(TableCol(1), (QStringList{Kiz(100), Kiz(101)}));
    EXPECT_EQ(EdoDocCodes->size(), 20);

    ViewCodes(QStringLiteral("Документ"));
    EXPECT_EQ(m->sgKod->RowCount(), 20);
    EXPECT_EQ(TableCol(1).mid(18), (QStringList{Kiz(100), Kiz(101)}));
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("message")).isEmpty());
    EXPECT_FALSE(noticed);
}

TEST_F(EdoOutCodesTest, OzonCheckNoticeShowsEachGroupAndApplyRemovesTheFlaggedCodes)
{
    const QString a = Kiz(1), b = Kiz(2), c = Kiz(3), d = Kiz(4), e = Kiz(5);
    upd_window::KnowCode(cis, a, QStringLiteral("INTRODUCED"), kCodesOzonInn);
    upd_window::KnowCode(cis, b, QStringLiteral("INTRODUCED"), kCodesOtherInn);
    upd_window::KnowCode(cis, c, QStringLiteral("EMITTED"), kCodesOwnInn);
    upd_window::KnowCode(cis, d, QStringLiteral("RETIRED"), kCodesOwnInn);
    upd_window::KnowCode(cis, e, QStringLiteral("INTRODUCED"), kCodesOwnInn);
    const QString text = CodesUpd(GoodsLine501(1, {a, b, c}) + GoodsLine501(2, {d, e}));

    // Each group alone, and all of them: the panels shown, the boxes ticked and captioned.
    const struct {
        QStringList codes;
        std::array<int, 4> counts; // A, B, C, D
    } cases[] = {
        {{a, e}, {1, 0, 0, 0}}, {{b, e}, {0, 1, 0, 0}},          {{c, e}, {0, 0, 1, 0}},
        {{d, e}, {0, 0, 0, 1}}, {{a, b, c, d, e}, {1, 1, 1, 1}},
    };
    for (const auto &cs : cases) {
        SCOPED_TRACE(cs.codes.join(QLatin1Char(' ')).toStdString());
        ShowOzonDocument(CodesUpd(GoodsLine501(1, cs.codes)));
        std::array<bool, 4> shown{}, ticked{};
        QStringList captions;
        WhenNoticeShown(watch, [&](TMessageForm *f) {
            const QCheckBox *boxes[] = {f->cbOZ, f->cbVlad, f->cbError, f->cbVibil};
            const QWidget *panels[] = {f->pOz, f->pVlad, f->pError, f->pVibil};
            for (int i = 0; i < 4; ++i) {
                shown[i] = panels[i]->isVisibleTo(f);
                ticked[i] = boxes[i]->isChecked();
                if (shown[i])
                    captions << boxes[i]->text();
            }
            f->close();
        });
        ViewCodes(QStringLiteral("Документ"));
        QStringList expected;
        const char *const kCaptions[] = {"Владелец КИЗ уже ОЗОН (передавали УПД ранее) (1 шт.)",
                                         "Вы не являетесь владельцем кодов (1 шт.)",
                                         "Коды в недопустимом статусе (1 шт.)", "Коды выбыли из оборота (1 шт.)"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(shown[i], cs.counts[i] == 1) << i;
            // The boxes of A and C stay ticked whatever is done with them.
            if (cs.counts[i] == 1 || i == 1 || i == 3) {
                EXPECT_EQ(ticked[i], cs.counts[i] == 1) << i;
            }
            if (cs.counts[i])
                expected << QString::fromUtf8(kCaptions[i]);
        }
        EXPECT_EQ(captions, expected);
        // "Отмена УПД": the window closes with the document as it was.
        EXPECT_TRUE(w->edEDO_id->text().isEmpty());
        EXPECT_FALSE(w->isVisible());
    }

    // "Применить" with every box ticked: only the participant's code in circulation stays.
    ShowOzonDocument(text);
    WhenNoticeShown(watch, [](TMessageForm *f) { QTest::mouseClick(f->SpeedButton1, Qt::LeftButton); });
    ViewCodes(QStringLiteral("Документ"));
    for (const QString &gone : {a, b, c, d})
        EXPECT_EQ(KizCount(SignData, gone), 0) << gone.toStdString();
    EXPECT_EQ(KizCount(SignData, e), 1);
    EXPECT_EQ(w->edKM->text(), QStringLiteral("1"));
    EXPECT_EQ(w->edEDO_id->text(), QStringLiteral("xmlOZ_OK"));
}

// A status check that lost a block of codes must not read the names standing in the
// status column as statuses: nothing is removed and the user is told.
TEST_F(EdoOutCodesTest, AStatusCheckFailingOnItsSecondBlockStopsAndRemovesNothing)
{
    // Three blocks of codes, all the participant's and in circulation.
    QStringList codes;
    for (int n = 1; n <= 2005; ++n)
        codes << Kiz(n);
    const QString text = CodesUpd(GoodsLine501(1, codes));

    const struct {
        const char *what;
        FakeService::Reply second;
        int answer; // to "Продолжить проверку?"
        int blocks; // requests made
    } cases[] = {
        {"refused, the user stops", CodesReply(500, "{}"), mrNo, 2},
        {"refused, the user goes on", CodesReply(500, "{}"), mrYes, 3},
        {"empty reply", CodesReply(200, QByteArray()), mrYes, 2},
    };
    for (const auto &cs : cases) {
        SCOPED_TRACE(cs.what);
        FakeService caseApi;
        CisFake::CisService caseCis{caseApi};
        TIniFile(SettingsFileName()).WriteString(QStringLiteral("Hosts"), QStringLiteral("TrueApi"), caseApi.Host());
        for (const QString &code : codes)
            caseCis.SetInfo(code, CisFake::Info(code, QStringLiteral("INTRODUCED"), {{"ownerInn", "7701234567"}}));
        caseCis.ReplyAt(1, cs.second);
        dialogs->Clear();
        dialogs->QueueAnswer(cs.answer);
        ShowOzonDocument(text);
        bool noticed = false;
        WhenNoticeShown(watch, [&](TMessageForm *f) {
            noticed = true;
            QTest::mouseClick(f->SpeedButton1, Qt::LeftButton);
        });
        ViewCodes(QStringLiteral("Документ"));
        watch.stop();
        EXPECT_EQ(caseCis.Blocks().size(), cs.blocks);
        EXPECT_FALSE(noticed);
        EXPECT_EQ(SignData, text);
        EXPECT_TRUE(dialogs->Texts(QStringLiteral("message")).contains(kCodesUnchecked));
        EXPECT_EQ(w->edEDO_id->text(), QStringLiteral("xmlOZ_OK"));
        w->close();
    }
}

} // namespace
