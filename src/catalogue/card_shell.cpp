// The card form's shell: its life (creation, show, activation, close), the header and
// the settings tab with the participant's settings.
#include "catalogue/card_form.h"

#include "catalogue/core/card_settings_rules.h"
#include "core/program_log.h"
#include "core/text_helpers.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/form_builder.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"
#include "widgets/text_filter.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace ui;

namespace {

QLabel *Caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setMinimumWidth(110);
    return label;
}

QDateTimeEdit *TimePicker(const char *name, QWidget *parent, const QTime &time)
{
    auto *picker = Make<QDateTimeEdit>(name, parent);
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    picker->setTime(time);
    return picker;
}

// The settings tab's control of a key; nullptr for a key shown nowhere.
QWidget *ControlOf(const CardForm &form, const nk::CardSettingKey &key)
{
    if (!*key.control)
        return nullptr;
    return form.tsSettings->findChild<QWidget *>(QString::fromLatin1(key.control));
}

// A control's value as the settings rules take it.
QString ValueOf(const QWidget *w)
{
    if (auto *date = qobject_cast<const QDateTimeEdit *>(w))
        return date->date().toString(kDateFormat);
    if (auto *number = qobject_cast<const QSpinBox *>(w))
        return QString::number(number->value());
    if (auto *box = qobject_cast<const QCheckBox *>(w))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    return QString();
}

void SetValue(QWidget *w, const QString &value)
{
    if (auto *date = qobject_cast<QDateTimeEdit *>(w))
        date->setDate(QDate::fromString(value, kDateFormat));
    else if (auto *number = qobject_cast<QSpinBox *>(w))
        number->setValue(value.toInt()); // the up-down keeps it within its range
    else if (auto *box = qobject_cast<QCheckBox *>(w))
        box->setChecked(value.toInt() != 0);
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(value);
}

// The key box and its edit follow the key: shown and ticked exactly while there is one.
void FollowApiKey(CardForm &form)
{
    const bool key = !form.edApiKey->text().trimmed().isEmpty();
    form.cboxApiKey->setChecked(key);
    form.edApiKey->setVisible(key);
}

// A line of the form's to the program log; an empty one is none.
void LogFormLine(const QString &line)
{
    if (!line.isEmpty())
        Log(line);
}

nk::SettingPlace PlaceOf(const CardForm &form)
{
    return form.SettingsPlace();
}

// Reads the keys of the types given (all when none) into their controls. The read value
// of the API key; nullopt when it was not read.
std::optional<QString> ReadIntoControls(CardForm &form, std::initializer_list<nk::SettingType> types = {},
                                        nk::SettingPath path = nk::SettingPath::Activation)
{
    TIniFile ini(SettingsFileName());
    const nk::SettingPlace place = PlaceOf(form);
    std::optional<QString> apiKey;
    for (const nk::CardSettingKey &key : form.Descriptor().settings) {
        QWidget *control = ControlOf(form, key);
        if (!control || (types.size() && std::find(types.begin(), types.end(), key.type) == types.end()))
            continue;
        const std::optional<QString> value = nk::ReadCardSetting(ini, key, place, path);
        if (!value)
            continue;
        SetValue(control, *value);
        if (key.type == nk::SettingType::Secret)
            apiKey = value;
    }
    FollowApiKey(form);
    return apiKey;
}

// The card buttons stay under whichever card tab is in front.
void PlaceCardButtons(CardForm &form)
{
    QWidget *page = form.PageControl1->currentWidget();
    if (!page || page == form.tsSettings)
        return;
    auto *box = qobject_cast<QBoxLayout *>(page->layout());
    if (!box)
        box = new QVBoxLayout(page);
    box->addWidget(form.pKnopki);
    form.pKnopki->show();
    form.sbSaveGtin->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
}

// Selects a tab as the form does itself: the user's tab change does not run, but the card
// buttons still follow, or they would stay behind on a tab no longer in front.
void SelectTab(CardForm &form, int index)
{
    {
        const QSignalBlocker quiet(form.PageControl1);
        form.PageControl1->setCurrentIndex(index);
    }
    // Under the tabs (before any change of tab) they show for every tab already.
    if (form.PageControl1->indexOf(form.pKnopki->parentWidget()) >= 0)
        PlaceCardButtons(form);
}

// Hidden in front, the first tab takes its place.
void HideSettingsTab(CardForm &form)
{
    if (form.PageControl1->currentWidget() == form.tsSettings)
        SelectTab(form, 0);
    form.PageControl1->setTabVisible(form.PageControl1->indexOf(form.tsSettings), false);
}

} // namespace

void CardForm::BuildSettingsTab()
{
    QWidget *page = Scrolled(tsSettings);
    auto *rows = new QVBoxLayout(page);

    Make(gbWarning, "gbWarning", QStringLiteral("ВНИМАНИЕ!"), page);
    gbWarning->setStyleSheet(QStringLiteral("QGroupBox { color: red; font-weight: bold; }"));
    auto *warning = new QVBoxLayout(gbWarning);
    warning->addWidget(Make(mmWarning, "mmWarning", gbWarning));
    mmWarning->setReadOnly(true);
    mmWarning->setStyleSheet(QStringLiteral("color: black; font-weight: normal;"));
    mmWarning->setPlainText(m_d.guidance.join(QStringLiteral("\n")));
    rows->addWidget(gbWarning);

    auto *gbCatalogue =
        Make<QGroupBox>("gbCatalogue", QStringLiteral("Настройки работы с национальным каталогом"), page);
    auto *catalogue = new QVBoxLayout(gbCatalogue);
    auto *keyLine = new QHBoxLayout;
    keyLine->addWidget(
        Make(cboxApiKey, "cboxApiKey", QStringLiteral("Использовать API KEY производителя"), gbCatalogue));
    keyLine->addWidget(edApiKey = Edit("edApiKey", gbCatalogue));
    edApiKey->setEchoMode(QLineEdit::Password);
    FilterText(edApiKey, {});
    edApiKey->hide();
    catalogue->addLayout(keyLine);
    const auto dateLine = [&](const QString &label, QDateTimeEdit *date, QDateTimeEdit *time) {
        auto *line = new QHBoxLayout;
        line->addWidget(Caption(label, gbCatalogue));
        line->addWidget(date);
        line->addWidget(time);
        line->addStretch(1);
        catalogue->addLayout(line);
    };
    dtpStartGS = DatePicker("dtpStartGS", gbCatalogue);
    dtpStartGS->setDate(QDate(2020, 1, 1));
    dtpStartTime = TimePicker("dtpStartTime", gbCatalogue, QTime(0, 0, 0));
    dateLine(QStringLiteral("Начальная дата создания карточек в запросах:"), dtpStartGS, dtpStartTime);
    dtpStopGS = DatePicker("dtpStopGS", gbCatalogue);
    dtpStopTime = TimePicker("dtpStopTime", gbCatalogue, QTime(23, 59, 59));
    dateLine(QStringLiteral("Конечная дата создания карточек в запросах: "), dtpStopGS, dtpStopTime);
    // Without the times in the range the list asks for whole days.
    dtpStartTime->setVisible(m_d.ownCards.listTimes);
    dtpStopTime->setVisible(m_d.ownCards.listTimes);
    QWidget *countRow = nullptr;
    edKolGs = Edit("edKolGs", gbCatalogue);
    edKolGs->setReadOnly(true);
    edKolGs->setMaxLength(2);
    edKolGs->setFixedWidth(edKolGs->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    edKolGs->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Make(udKolGs, "udKolGs", gbCatalogue);
    udKolGs->setRange(1, 25);
    udKolGs->setValue(25);
    edKolGs->setText(QStringLiteral("25"));
    LabeledRow(countRow, "pKolGs", QStringLiteral("Количество карточек в запросе реквизитов:"), gbCatalogue,
               {edKolGs, udKolGs});
    catalogue->addWidget(countRow);
    rows->addWidget(gbCatalogue);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sbSaveGS = Button("sbSaveGS", QStringLiteral("Сохранить настройки"), page));
    buttons->addWidget(sbDefaultGS = Button("sbDefaultGS", QStringLiteral("Стандартные настройки"), page));
    buttons->addStretch(1);
    rows->addLayout(buttons);
    rows->addWidget(pNewName = Panel("pNewName", page));

    // The name-composition group: the descriptor's keys that no fixed control shows.
    Make(gbFullName, "gbFullName", m_d.nameGroupCaption, page);
    auto *name = new QVBoxLayout(gbFullName);
    auto *flags = new QGridLayout;
    int flagCount = 0;
    for (const nk::CardSettingKey &key : m_d.settings) {
        // A key shown in a control of its own (the card kind of the editor, a control laid
        // above) gets no second one here.
        if (!*key.control || findChild<QWidget *>(QString::fromLatin1(key.control)))
            continue;
        if (key.type == nk::SettingType::Flag) {
            auto *box = Make<QCheckBox>(key.control, key.label, gbFullName);
            box->setChecked(nk::SettingDefault(key).toInt() != 0);
            flags->addWidget(box, flagCount / 4, flagCount % 4);
            ++flagCount;
        } else if (key.type == nk::SettingType::Text) {
            auto *edit = Make<QLineEdit>(key.control, nk::SettingDefault(key), gbFullName);
            FilterText(edit, {});
            QWidget *row = nullptr;
            name->addWidget(LabeledRow(row, "", key.label, gbFullName, {edit}));
        }
    }
    name->addLayout(flags);
    rows->addWidget(gbFullName);

    auto *feed = new QHBoxLayout;
    feed->addWidget(sbFeed = Button("sbFeed", QStringLiteral("Поиск фида"), page));
    feed->addWidget(edFeed = Edit("edFeed", page));
    edFeed->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
    feed->addStretch(1);
    rows->addLayout(feed);
    rows->addStretch(1);

    // A form without a count keeps the row out of sight.
    bool counted = false;
    for (const nk::CardSettingKey &key : m_d.settings)
        counted = counted || ControlOf(*this, key) == udKolGs;
    countRow->setVisible(counted);
}

void CardForm::ConnectShell()
{
    connect(sbSettingsGS, &QToolButton::clicked, this, &CardForm::sbSettingsGSClick);
    connect(cboxApiKey, &QCheckBox::clicked, this, &CardForm::cboxApiKeyClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, &CardForm::PageControl1Change);
    connect(sbDefaultGS, &QPushButton::clicked, this, &CardForm::sbDefaultGSClick);
    connect(sbSaveGS, &QPushButton::clicked, this, &CardForm::sbSaveGSClick);
    connect(udKolGs, &QSpinBox::valueChanged, edKolGs, [this](int n) { edKolGs->setText(QString::number(n)); });
    connect(sbFeed, &QPushButton::clicked, this, &CardForm::sbStatusFeedClick);
    if (m_d.ownCards.anyStatusBox) {
        // Beside the status box it overrides.
        auto *bar = qobject_cast<QBoxLayout *>(cbStatusNK->parentWidget()->layout());
        bar->insertWidget(bar->indexOf(cbStatusNK), Make(ckbAll, "ckbAll", QString(), cbStatusNK->parentWidget()));
        ckbAll->setToolTip(QStringLiteral("Все карточки в любом статусе"));
        connect(ckbAll, &QCheckBox::toggled, this, &CardForm::ckbAllClick);
    }
}

void CardForm::ckbAllClick()
{
    // The own cards are listed by the status box's entry: every status is its "Любой статус".
    if (ckbAll->isChecked()) {
        m_statusBeforeAll = cbStatusNK->currentIndex();
        cbStatusNK->setCurrentIndex(cbStatusNK->findText(QStringLiteral("Любой статус")));
    } else if (m_statusBeforeAll >= 0) {
        cbStatusNK->setCurrentIndex(m_statusBeforeAll);
    }
    cbStatusNK->setEnabled(!ckbAll->isChecked());
}

// Every way the window goes (its close box, Escape, a save that refuses) hides it:
// FormClose runs on that hiding.
void CardForm::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
}

bool CardForm::event(QEvent *event)
{
    const bool handled = ActivatedDialog::event(event);
    if (event->type() == QEvent::Hide && !event->spontaneous())
        FormClose();
    return handled;
}

void CardForm::FormCreate()
{
    const QDate today = Today();
    for (const nk::EditorField &f : m_d.fields)
        if (f.role == nk::FieldRole::PermitDate)
            if (auto *date = qobject_cast<QDateTimeEdit *>(FieldByName(QString::fromLatin1(f.control))))
                date->setDate(today);
    dtpStopGS->setDate(today);
    CardTableMode = QStringLiteral("AL");
    SelectTab(*this, 0);
    FirstShow = true;
}

nk::SettingPlace CardForm::SettingsPlace() const
{
    return {m_context ? m_context->Inn() : QString(), m_d.productGroup};
}

void CardForm::FormShow()
{
    LogFormLine(m_d.logShowing);
    const QString inn = m_context ? m_context->Inn() : QString();
    if (m_context) {
        // The form shown is the one of the selector's caption, which is its group's.
        pGruppNk->setText(QStringLiteral("   ") + m_d.caption);
        pINN->setText(QStringLiteral(" ИНН: ") + inn);
        pNameUOT->setText(m_context->ParticipantName());
    }
    // A participant refused GTINs starts on the technical card.
    const bool keepKind = std::exchange(KeepCardKindOnShow, false);
    if (!inn.trimmed().isEmpty() && !keepKind)
        if (auto *kind = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::CardKind))) {
            bool technical = false;
            if (const nk::CardSettingKey *key = nk::FindSettingKey(m_d, nk::kTechGtinKey)) {
                TIniFile ini(SettingsFileName());
                technical = nk::ReadCardSetting(ini, *key, PlaceOf(*this)).value_or(QString()).toInt() != 0;
            }
            const int technicalCard = kind->findText(QStringLiteral("Техническая карточка"));
            kind->setCurrentIndex(technical && technicalCard >= 0 ? technicalCard : 0);
            cbTovarGtinSelect();
        }
    SelectTab(*this, 0);
    if (FirstShow) {
        FirstShow = false;
        if (!m_d.showKeepsMode)
            CardTableMode = QStringLiteral("TK");
        FillKindList(m_d.headings.firstKindList);
        ColourList = m_d.headings.colours;
        TextileList = m_d.headings.textiles;
        SizeTypeList = m_d.headings.sizeTypes;
        if (auto *groups = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::TnvedGroup)))
            if (groups->count() > m_d.headings.firstHeading)
                groups->setCurrentIndex(m_d.headings.firstHeading);
        cbTnved_GChange();
        UpdateMemo();
    }
    if (m_d.showListsOwnCards && sgNK->RowCount() < 2)
        CardTableMode = QStringLiteral("AL");
    LogFormLine(m_d.logShown);
}

void CardForm::FormActivate()
{
    LogFormLine(m_d.logActivating);
    if (m_context) {
        resize(m_context->Window()->size());
        move(m_context->Window()->pos());
    }
    SelectTab(*this, 0);
    SearchRow = 0;
    ProducerApiKey = ReadIntoControls(*this).value_or(QString());
    // The name follows the prefix, the suffix and the switches just read.
    if (m_d.settingsTab.nameOnActivate)
        UpdateMemo();
    if (QWidget *article = FieldByRole(nk::FieldRole::Article))
        article->setFocus();
    LogFormLine(m_d.logActivated);
}

void CardForm::FormClose()
{
    HideSettingsTab(*this);
}

void CardForm::FormDestroy()
{
    KindList.clear();
    ColourList.clear();
    TextileList.clear();
    SizeTypeList.clear();
}

void CardForm::sbSettingsGSClick()
{
    const int settings = PageControl1->indexOf(tsSettings);
    PageControl1->setTabVisible(settings, true);
    SelectTab(*this, settings);
    ReadIntoControls(*this, {nk::SettingType::Date, nk::SettingType::Secret}, nk::SettingPath::SettingsTab);
}

void CardForm::cboxApiKeyClick()
{
    edApiKey->setVisible(cboxApiKey->isChecked());
}

void CardForm::PageControl1Change()
{
    QWidget *page = PageControl1->currentWidget();
    if (!page || page == tsSettings)
        return;
    HideSettingsTab(*this);
    PlaceCardButtons(*this);
}

void CardForm::sbDefaultGSClick()
{
    for (const nk::CardSettingKey &key : m_d.settings)
        if (QWidget *control = ControlOf(*this, key))
            SetValue(control, nk::SettingStandard(key));
    FollowApiKey(*this);
    if (!m_d.settingsTab.askBeforeStandard) {
        // No question: saved at once, and the key goes too, as the save keeps an empty one.
        ProducerApiKey.clear();
        sbSaveGSClick();
        if (nk::CheckSettingsSave(m_d, PlaceOf(*this).inn))
            return;
        TIniFile ini(SettingsFileName());
        for (const nk::CardSettingKey &key : m_d.settings)
            if (key.type == nk::SettingType::Secret)
                nk::WriteCardSetting(ini, key, PlaceOf(*this), QString());
        HideSettingsTab(*this);
        return;
    }
    if (MessageBox(QStringLiteral("Вы уверены, что хотите установить стандартные настройки?"),
                   QStringLiteral("Сохранение настроек"), MB_YESNO | MB_ICONQUESTION)
        == mrYes)
        sbSaveGSClick();
}

void CardForm::sbSaveGSClick()
{
    const nk::SettingPlace place = PlaceOf(*this);
    if (const FormCheck check = nk::CheckSettingsSave(m_d, place.inn)) {
        CurrentDialogs().AskDialog(check->message, MsgDlgType::Error, mbOK);
        // The INN the settings lie under is typed in the main window.
        QLineEdit *inn = m_context ? m_context->Window()->findChild<QLineEdit *>(QStringLiteral("INN_CZ")) : nullptr;
        if (inn)
            PaintColor(inn, kRequiredColor);
        close();
        if (inn)
            inn->setFocus();
        return;
    }
    QString notice;
    {
        TIniFile ini(SettingsFileName());
        for (const nk::CardSettingKey &key : m_d.settings) {
            QWidget *control = ControlOf(*this, key);
            if (!control)
                continue;
            if (key.type == nk::SettingType::Secret && !nk::SavesApiKey(m_d, ValueOf(control)))
                continue;
            notice += nk::WriteCardSetting(ini, key, place, ValueOf(control));
            if (key.type == nk::SettingType::Secret && !nk::SettingSectionOf(key, place).isEmpty())
                ProducerApiKey = ValueOf(control).trimmed();
        }
    }
    HideSettingsTab(*this);
    // A key no store keeps is not lost without a word.
    if (!notice.isEmpty())
        ShowMessage(notice);
}
