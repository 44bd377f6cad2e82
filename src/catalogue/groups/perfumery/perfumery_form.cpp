#include "catalogue/groups/perfumery/perfumery_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/core/card_gtin_rules.h"
#include "catalogue/core/card_settings_rules.h"
#include "catalogue/core/catalogue_calls.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/groups/perfumery/core/perfumery_descriptor.h"
#include "catalogue/groups/perfumery/core/perfumery_lists.h"
#include "catalogue/groups/perfumery/core/perfumery_send.h"
#include "catalogue/groups/perfumery/core/perfumery_template.h"
#include "codes/core/xlsx_writer.h"
#include "core/string_table.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "widgets/busy.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The row's columns a load can't always place.
constexpr int kPerfumeryTypeColumn = 7;
constexpr int kPerfumeryCodeColumn = 8;
constexpr int kPerfumeryGenderColumn = 13;

// The entry of a list equal to the text; -1 none.
int PerfumeryEntryOf(const QStringList &entries, const QString &text)
{
    return int(entries.indexOf(text));
}

// The message about a row's value no entry holds, then the list dropped down.
void PerfumeryRefuseRowValue(QComboBox *box, const QString &what, const QString &value, const QString &ask)
{
    ShowMessage(QStringLiteral("В выбранной строке указан не верный ") + what + value + QStringLiteral("\r\n") + ask);
    if (box && box->isVisible())
        box->showPopup();
}

} // namespace

TNC_perfum_frm::TNC_perfum_frm(PageContext *context, QWidget *parent) : CardForm(PerfumeryDescriptor(), context, parent)
{
    if (auto *types = qobject_cast<QComboBox *>(FieldByName(QStringLiteral("cbTipTNVed"))))
        connect(types, &QComboBox::currentTextChanged, this, &TNC_perfum_frm::cbTipTNVedChange);
    // No gender is chosen until the user chooses one.
    if (auto *gender = qobject_cast<QComboBox *>(FieldByName(QStringLiteral("cbPol"))))
        gender->setCurrentIndex(-1);
    // The template's button in the bottom bar, before the settings button.
    if (auto *bar = qobject_cast<QBoxLayout *>(sbSettingsGS->parentWidget()->layout())) {
        pXlsx = ui::Make<QWidget>("pXlsx", sbSettingsGS->parentWidget());
        auto *line = new QHBoxLayout(pXlsx);
        line->setContentsMargins(0, 0, 0, 0);
        sbXls = ui::Make<QToolButton>("sbXls", pXlsx);
        sbXls->setToolTip(QStringLiteral("Сохранить в шаблон для загрузки в НК"));
        sbXls->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
        line->addWidget(sbXls);
        bar->insertWidget(bar->indexOf(sbSettingsGS), pXlsx);
        pXlsx->hide();
        connect(sbXls, &QToolButton::clicked, this, &TNC_perfum_frm::sbXlsClick);
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(sgNK->model(), signal, this, &TNC_perfum_frm::ShowTemplateButton);
        connect(sgNK->model(), &QAbstractItemModel::modelReset, this, &TNC_perfum_frm::ShowTemplateButton);
    }
    // The boxes the staff rework's names follow, on the settings tab instead of a name group.
    if (pNewName) {
        auto *boxes = new QHBoxLayout(pNewName);
        cbBrand = ui::Make<QCheckBox>("cbBrand", QStringLiteral("Брэнд в наименовании"), pNewName);
        cbVolume = ui::Make<QCheckBox>("cbVolume", QStringLiteral("Объем в наименовании"), pNewName);
        for (QCheckBox *box : {cbBrand, cbVolume}) {
            box->setChecked(true);
            boxes->addWidget(box);
        }
        boxes->addStretch(1);
    }
    if (gbFullName)
        gbFullName->hide();
    // The form's own reset replaces the engine's.
    disconnect(sbDefaultGS, &QPushButton::clicked, this, &CardForm::sbDefaultGSClick);
    connect(sbDefaultGS, &QPushButton::clicked, this, &TNC_perfum_frm::StandardSettingsClick);
    // "Просмотр" is offered from the start.
    N1->setVisible(true);
    // The form has no "РЕКВИЗИТЫ".
    sbRek->hide();
    // After the engine's own load of the clicked row.
    connect(sgNK, &StringGrid::cellSelected, this, &TNC_perfum_frm::RowLoaded);
}

void TNC_perfum_frm::FormShow()
{
    CardForm::FormShow();
    // An empty table lists own cards again; prepared cards kept from the last show stay prepared,
    // or the next card added would empty the table of them.
    if (sgNK->RowCount() < 2)
        CardTableMode = QStringLiteral("AL");
    ShowTemplateButton();
    UpdateMemo();
    if (std::exchange(m_brandsOffered, true))
        return;
    // The label line "Доп. строка 2: " suggests the brands; the rest of it stays the user's.
    if (auto *production =
            parentWidget() ? parentWidget()->findChild<QComboBox *>(QStringLiteral("cbProduction")) : nullptr) {
        const QString text = production->currentText();
        const QSignalBlocker quiet(production);
        production->addItems(perfumery::Brands());
        production->setEditText(text);
    }
}

bool TNC_perfum_frm::CheckCard()
{
    if (!CardForm::CheckCard())
        return false;
    // Only "Добавить в таблицу" meets the rows: the send buttons check the card alone.
    if (sender() != static_cast<QObject *>(sbSaveGtin) || CardTableMode != QLatin1String("TK"))
        return true;
    const QString name = ControlText(FieldByRole(nk::FieldRole::Name));
    const int nameColumn = nk::ColumnOfRole(Descriptor(), nk::FieldRole::Name);
    for (int row = 1; row < sgNK->RowCount(); ++row)
        if (sgNK->Cells(nameColumn, row) == name) {
            ShowMessage(QStringLiteral("Вы пытаетесь добавить товар, который уже есть в таблице"));
            return false;
        }
    return true;
}

void TNC_perfum_frm::cbTipTNVedChange()
{
    auto *codes = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Tnved10));
    if (!codes)
        return;
    const QString code = perfumery::CodeOfType(ControlText(FieldByName(QStringLiteral("cbTipTNVed"))));
    codes->setCurrentIndex(codes->findText(code));
    UpdateMemo();
}

void TNC_perfum_frm::RowLoaded()
{
    const int row = sgNK->Row();
    if (CardTableMode != QLatin1String("TK") || row < 1 || row >= sgNK->RowCount())
        return;
    auto *gender = qobject_cast<QComboBox *>(FieldByName(QStringLiteral("cbPol")));
    const QString genderText = sgNK->Cells(kPerfumeryGenderColumn, row).trimmed().toUpper();
    if (!genderText.isEmpty() && PerfumeryEntryOf(perfumery::Genders(), genderText) < 1)
        PerfumeryRefuseRowValue(gender, QStringLiteral("пол потребителя "), genderText,
                                QStringLiteral("Пол необходимо выбрать из списка предложенных"));
    auto *types = qobject_cast<QComboBox *>(FieldByName(QStringLiteral("cbTipTNVed")));
    const QString typeText = sgNK->Cells(kPerfumeryTypeColumn, row).trimmed().toUpper();
    if (PerfumeryEntryOf(perfumery::PerfumeTypes(), typeText) < 0)
        PerfumeryRefuseRowValue(types, QStringLiteral("тип парфюмерии "), typeText,
                                QStringLiteral("Его необходимо выбрать из списка предложенных"));
    // The type's rule chose a code while the row loaded; the row's own code wins.
    auto *codes = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Tnved10));
    const QString codeText = sgNK->Cells(kPerfumeryCodeColumn, row).trimmed();
    int code = -1;
    for (int i = 0; i < perfumery::TnvedCodes().size(); ++i)
        if (!codeText.isEmpty() && perfumery::TnvedCodes().at(i).left(10) == codeText)
            code = i;
    if (code >= 0 && codes)
        codes->setCurrentIndex(code);
    else
        PerfumeryRefuseRowValue(codes, QStringLiteral("ТН ВЭД "), codeText,
                                QStringLiteral("ТН ВЭД необходимо выбрать из списка предложенных"));
}

void TNC_perfum_frm::ShowTemplateButton()
{
    if (pXlsx)
        pXlsx->setVisible(sgNK->RowCount() > 1 && CardTableMode != QLatin1String("AL"));
}

void TNC_perfum_frm::sbXlsClick()
{
    // The files of an earlier fill go first; one that won't go is written over below.
    QFile::remove(ProgramFile(perfumery::kBlankTemplateFile));
    const QString target = ProgramFile(perfumery::kTemplateFile);
    QFile::remove(target);
    const QList<QStringList> rows = perfumery::FilledTemplate(sgNK->Table());
    WorkbookLayout layout;
    layout.sheetName = perfumery::TemplateSheetName();
    layout.titles = rows.value(0);
    layout.titleBorders = true;
    const int columns = int(layout.titles.size());
    layout.columnPixels.assign(std::size_t(columns), 120);
    const auto cell = [&rows](int col, int row) { return rows.value(row + 1).value(col); };
    QString error;
    if (!WriteWorkbook(target, layout, columns, int(rows.size()) - 1, cell, &error)) {
        ShowMessage(TableNotSavedText(target, error));
        return;
    }
    ShowMessage(QStringLiteral("Шаблон успешно сохранен в файл ") + target);
}

void TNC_perfum_frm::CardSheetOpened(StringTable &table)
{
    if (table.ColCount() < Descriptor().tableWidth)
        table.SetColCount(Descriptor().tableWidth);
}

bool TNC_perfum_frm::UnreadableDatesRefused() const
{
    return true;
}

void TNC_perfum_frm::StandardSettingsClick()
{
    dtpStartGS->setDate(QDate(2020, 1, 1));
    dtpStopGS->setDate(Today());
    cboxApiKey->setChecked(false);
    edApiKey->clear();
    edApiKey->hide();
    const nk::SettingPlace place = SettingsPlace();
    if (place.inn.trimmed().isEmpty())
        return;
    {
        TIniFile ini(SettingsFileName());
        for (const nk::CardSettingKey &key : Descriptor().settings)
            if (key.type == nk::SettingType::Secret || key.type == nk::SettingType::Date)
                nk::WriteCardSetting(ini, key, place, QString());
    }
    ProducerApiKey.clear();
    if (PageControl1->currentWidget() == tsSettings) {
        const QSignalBlocker quiet(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
    PageControl1->setTabVisible(PageControl1->indexOf(tsSettings), false);
}

void TNC_perfum_frm::OwnCardsListed()
{
    // The form has no "РЕКВИЗИТЫ".
    sbRek->hide();
}

nk::SendCheck TNC_perfum_frm::CheckPreparedRows(StringTable &table)
{
    return perfumery::CheckTableBeforeFeed(Descriptor(), table);
}

bool TNC_perfum_frm::FillMissingGtins()
{
    const nk::CardDescriptor &d = Descriptor();
    const nk::GtinColumns columns = nk::CardGtinColumns(d);
    const int missing = int(nk::RowsWithoutGtin(sgNK->Table(), columns).size());
    if (missing == 0)
        return true;
    if (CurrentDialogs().AskDialog(
            QStringLiteral("Не для всех товаров в таблице заполнен ГТИН\r\nСгенерировать новые для отсутствующих %1?")
                .arg(missing),
            MsgDlgType::Warning, mbOK | mbCancel)
        != mrOk)
        return false;
    QCoreApplication::processEvents();
    WebReply reply;
    {
        HourglassScope busy;
        reply = GenerateGtin(missing, ProducerApiKey, d.calls);
    }
    // No reply is a status like any other here: "Ошибка (0) ...".
    if (reply.status != 200) {
        ShowMessage(d.sending.gtinFail.arg(reply.status) + nk::NkHttpStatusText(reply.status, d.status0Text));
        return false;
    }
    const NkDrafts drafts = NkReadDrafts(reply.text);
    // A reply that doesn't read refuses nothing: the table waits rather than going without GTINs.
    if (!drafts.read) {
        ShowMessage(nk::NkUnreadableReplyText(reply.status, NkCall::NewGtins));
        return false;
    }
    if (!drafts.wrong.isEmpty()) {
        // Cards are not sent with GTINs that are none.
        ShowMessage(nk::WrongReplyGtinsText(drafts.wrong));
        return false;
    }
    if (drafts.gtins.isEmpty()) {
        // The catalogue refused: told, and the table still goes (units without a GTIN refused by it).
        ShowMessage(perfumery::NoGtinsText(drafts.error));
        return true;
    }
    sgNK->EditTable([&](StringTable &table) { nk::WriteGtins(table, columns, drafts.gtins); });
    if (columns.gtin >= 0)
        sgNK->SetColWidths(columns.gtin, 90);
    return true;
}

bool TNC_perfum_frm::AskBeforeListing()
{
    lbItog->clear();
    return CardTableMode != QLatin1String("TK") || AskListingReplacesTable();
}
