// The permit-document grid's templates: the grid saved as a workbook for filling in and a
// filled workbook read back, through the grid panel's buttons on the introduction page.
#include "codes/codes_test.h"
#include "codes/core/xlsx_writer.h"
#include "documents/introduction_page.h"
#include "documents/permit_grid_panel.h"
#include "platform/ini_file.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

const QString kTemplateInn = QStringLiteral("7707083893");

// Enters the INN in the main window before a test starts, since the offered name of a saved
// template ends with it, and keeps the panel whose buttons are clicked. A file queued in dialogs
// answers the next file dialog; with nothing queued that dialog counts as cancelled.
class PermitTemplatesTest : public CodesTest
{
protected:
    PermitGridPanel *panel = nullptr;

    void SetUp() override
    {
        // The base goes first: the window used on the next line isn't set up by this class.
        CodesTest::SetUp();
        m->INN_CZ->setText(kTemplateInn);
        panel = m->tsIntroduse->pTabGtin;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null panel.
        ASSERT_NE(panel, nullptr);
    }
    static QString TemplatePath(const QString &name) { return QDir(TempProgramHome::Path()).filePath(name); }
    QList<QStringList> TemplateGridRows() const
    {
        QList<QStringList> rows;
        for (int r = 0; r < panel->sgRd->RowCount(); ++r)
            rows << panel->sgRd->Rows(r);
        return rows;
    }
};

// Saved and reopened, every cell comes back as it was, awkward texts included.
TEST_F(PermitTemplatesTest, SavedTemplateReopensAsItWas)
{
    const QList<QStringList> rows = {
        {"ГТИН", "Вид разрешительного документа", "Номер РД", "Дата выдачи РД", "ТН ВЭД 10", "Готов ко вводу",
         "Наименование", "", "", ""},
        {"04600000000011", "Сертификат соответствия", "РОСС \"RU\".1;2", "17.05.2023", "6101201000", "",
         "Платье\tлетнее", "", "", ""},
        {"04600000000028", "Отказное письмо", "ОП <7> & 8", "", "0061012010", "", "строка 1\nстрока 2", "", "", "x"},
    };
    // The rows have to exist before they can be filled.
    panel->sgRd->SetRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        panel->sgRd->SetRows(r, rows[r]);

    // Queued without an extension on purpose: the saved file is then expected under the name with
    // .xlsx added.
    dialogs->QueueFile(TemplatePath(QStringLiteral("шаблон")));
    panel->sbSaveShablonRD->click();
    ASSERT_EQ(dialogs->Log().size(), 1) << dialogs->Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogs->Log()[0].filter, QStringLiteral("Таблица в формате Excel (*.xlsx)|*.xlsx"));
    EXPECT_EQ(dialogs->Log()[0].fileName, QStringLiteral("Шаблон для заполнения РД Korvana ИНН ") + kTemplateInn);
    const QString saved = TemplatePath(QStringLiteral("шаблон.xlsx"));
    ASSERT_TRUE(QFileInfo::exists(saved));

    // Emptied first, so that whatever the grid shows afterwards can have come from the file alone.
    panel->ClearSgRd();
    // Drops the save dialog from the log, which makes entry 0 the read dialog.
    dialogs->Clear();
    dialogs->QueueFile(saved);
    panel->sbOpenShablonRD->click();
    ASSERT_EQ(dialogs->Log().size(), 1) << dialogs->Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogs->Log()[0].text, QStringLiteral("Файл c данными о разрешительной документации"));
    EXPECT_EQ(dialogs->Log()[0].filter,
              QStringLiteral("Файлы c данными о разрешительной документации (*.xlsx)|*.xlsx"));
    // Whole rows are compared, trailing empty cells included. Codes such as 04600000000011 and
    // 0061012010 must come back as text, since a number would lose its leading zeros.
    EXPECT_EQ(TemplateGridRows(), rows);
    EXPECT_EQ(
        TIniFile(SettingsFileName()).ReadString(QStringLiteral("Application"), QStringLiteral("PathRD"), QString()),
        QFileInfo(saved).absolutePath());

    // The next read starts in that folder.
    dialogs->Clear();
    // No file is queued this time, so the dialog opens, records its starting folder and is
    // cancelled.
    panel->sbOpenShablonRD->click();
    ASSERT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(dialogs->Log()[0].dir, QFileInfo(saved).absolutePath());
    EXPECT_EQ(TemplateGridRows(), rows) << "a cancelled read leaves the grid";
}

// A filled workbook of 20 columns gives the grid its first 15; one that does not read
// leaves the grid cleared with the message.
TEST_F(PermitTemplatesTest, WideAndUnreadableWorkbooks)
{
    const QString wide = TemplatePath(QStringLiteral("wide.xlsx"));
    WorkbookLayout layout;
    layout.sheetName = QStringLiteral("Лист");
    // Cells are named column:row from zero, so 14:2 is the last column kept and the last row.
    ASSERT_TRUE(WriteWorkbook(wide, layout, 20, 3, [](int c, int r) { return QStringLiteral("%1:%2").arg(c).arg(r); }));
    dialogs->QueueFile(wide);
    panel->sbOpenShablonRD->click();
    EXPECT_EQ(panel->sgRd->ColCount(), 15);
    EXPECT_EQ(panel->sgRd->RowCount(), 3);
    EXPECT_EQ(panel->sgRd->Cells(14, 2), QStringLiteral("14:2"));
    EXPECT_TRUE(Messages().isEmpty());

    // The file begins like a zip archive, the container of xlsx, but has nothing readable behind
    // that.
    const QString broken = WriteFile(QStringLiteral("broken.xlsx"), QByteArray("PK\x03\x04 not a workbook"));
    dialogs->QueueFile(broken);
    panel->sbOpenShablonRD->click();
    EXPECT_EQ(Messages(), QStringList({"Не удалось прочитать xlsx-файл"}));
    // The grid held three rows from the wide workbook, so two rows with an empty second one show
    // that the failed read cleared it.
    EXPECT_EQ(panel->sgRd->RowCount(), 2);
    EXPECT_TRUE(panel->sgRd->Rows(1).join(QString()).isEmpty());
}

} // namespace
