// The page "Нанесение" of the main window: its controls and their layout.
#include "orders/utilisation_page.h"

#include "codes/code_table.h"
#include "core/product_groups.h"
#include "documents/place_row.h"
#include "pages/page_context.h"
#include "platform/ini_file.h"
#include "widgets/form_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace ui;

// Build connects no signal, so the values it sets run none of the page's handlers; those are wired
// later by ConnectHandlers. The context is kept by reference and must outlive the page.
UtilisationPage::UtilisationPage(PageContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    // UtilisationPageOf finds the page by this name, so the two strings must stay equal.
    setObjectName(QStringLiteral("tsUtilisation"));
    Build();
}

// Call it once: the lambdas can't be recognised as duplicates, so a second call would run each
// handler twice per click. The signals fiasWanted and placesWanted are not wired here; their
// receivers come through OnFiasWanted and OnPlacesWanted.
void UtilisationPage::ConnectHandlers()
{
    // The signal activated comes only from the user's choice, not from setCurrentIndex. Code that
    // changes the index must therefore call the handler itself, as ApplyGroup does.
    connect(cbVidSrok, qOverload<int>(&QComboBox::activated), this, [this] { cbVidSrokSelect(); });
    // The page "Нанесение": reports and their follow-up.
    connect(sbOtchet, &QPushButton::clicked, this, [this] { sbOtchetClick(); });
    connect(cbOtchet, qOverload<int>(&QComboBox::activated), this, [this] { cbOtchetChange(); });
    connect(cbTipKod, qOverload<int>(&QComboBox::activated), this, [this] { cbTipKodSelect(); });
    connect(edSrokDay, &QLineEdit::editingFinished, this, [this] { edSrokDayExit(); });
    // Unlike activated, dateChanged also comes when code sets another date, so a setDateTime on
    // this picker can run the handler too.
    connect(dtpProduce, &QDateTimeEdit::dateChanged, this, [this] { dtpProduceChange(); });
    connect(tmOtchet, &QTimer::timeout, this, [this] { tmOtchetTimer(); });
    connect(sbStatusReport, &QPushButton::clicked, this, [this] { sbStatusReportClick(); });
    connect(sbKvitance, &QPushButton::clicked, this, [this] { sbKvitanceClick(); });
    connect(cbRep, qOverload<int>(&QComboBox::activated), this, [this] { cbRepSelect(); });
    // What the reports ask of the main window.
    connect(this, &UtilisationPage::groupLayoutWanted, this, [this] { m_ctx.ReapplyGroup(); });
    // Passing true keeps the token; false would make the main window forget it.
    connect(this, &UtilisationPage::tokenShownWanted, this, [this] { m_ctx.ShowTokenState(true); });
    connect(this, &UtilisationPage::codesCheckWanted, this, [this] { m_ctx.Codes().btnCheckClick(); });
    // The count travels back through the reference. This works because sender and receiver are the
    // same object, so the connection is direct and the lambda has finished when the emit returns.
    connect(this, &UtilisationPage::repeatsSortWanted, this,
            [this](int &repeats) { m_ctx.Codes().SortKode(m_ctx.Codes().Grid(), 1, true, repeats); });
}

// The concrete pointer goes into the caller's variable, while the result is the same object seen
// as a ShellPage. The parent widget owns the page.
ShellPage *MakeUtilisationPage(PageContext &context, QWidget *parent, UtilisationPage *&named)
{
    named = new UtilisationPage(context, parent);
    return named;
}

// The search goes through all levels below the window. A null window or a missing page gives null,
// so the caller has to test the result.
UtilisationFace *UtilisationPageOf(QWidget *window)
{
    return window ? window->findChild<UtilisationPage *>(QStringLiteral("tsUtilisation")) : nullptr;
}

void UtilisationPage::StartUp(const QDateTime &now)
{
    for (QDateTimeEdit *d : {PDDate, dtCustom, dtpProduce})
        d->setDateTime(now);
    // Calendar months, not days: 15.03.2024 gives 15.03.2025, and 29.02.2024 gives 28.02.2025,
    // because addMonths falls back to the last day of a shorter month.
    dtpSrokGodn->setDateTime(now.addMonths(12));
}

// Without an INN section only the VETIS id is skipped; the report settings are read in either
// case. With a section but no saved id, the empty default clears the field.
void UtilisationPage::LoadSettings(TCustomIniFile &ini, const QString &innSection)
{
    if (!innSection.isEmpty())
        acbFias->setEditText(ini.ReadString(innSection, QStringLiteral("vetisGuid"), QString()));
    LoadReportSettings(ini);
}

void UtilisationPage::MainActivating(TCustomIniFile &ini)
{
    // The context gives the INN as typed, so it is trimmed before it serves as the section name.
    const QString inn = m_ctx.Inn().trimmed();
    if (!inn.isEmpty() && ini.ValueExists(inn, QStringLiteral("LastReport"))) {
        // The saved report replaces the whole list. When nothing is saved the list stays as it is,
        // and cbRepSelect doesn't run in either case.
        cbRep->clear();
        cbRep->addItem(ini.ReadString(inn, QStringLiteral("LastReport"), QString()));
        cbRep->setCurrentIndex(0);
    }
}

// First puts the controls back to common defaults, then applies what the group sets, so panels
// left by the previous group don't linger. A null group ends with the defaults. The report kind
// and the dropout reason are left alone.
void UtilisationPage::ApplyGroup(const GroupProfile *group)
{
    for (QWidget *w : {pAlk, pFias, pAdresVib, pFiasUtil, pNambers})
        w->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{pSrokGodn, dtpProduce, lbProduce})
        w->show();
    cbTipKod->setCurrentIndex(0);
    // Index 4 is "Нет". Setting it in code sends no activated, hence the direct calls of the
    // handlers below.
    cbVidSrok->setCurrentIndex(4);
    cbVidSrokSelect();
    cbRepSelect();
    if (!group)
        return;
    // The profile's optional values are tested before they are read: an unset one leaves the state
    // from above. The tab has no default here, so without a value its visibility doesn't change.
    if (group->utilisation.tab)
        m_ctx.ShowPage(this, *group->utilisation.tab);
    if (group->utilisation.fiasPanel)
        pFias->setVisible(*group->utilisation.fiasPanel);
    if (group->utilisation.srokGodnPanel)
        pSrokGodn->setVisible(*group->utilisation.srokGodnPanel);
    if (group->utilisation.adresVibPanel)
        pAdresVib->setVisible(*group->utilisation.adresVibPanel);
    if (group->utilisation.fiasUtilPanel)
        pFiasUtil->setVisible(*group->utilisation.fiasUtilPanel);
    // Index 3 is "Дата". The handler runs a second time so that the expiry controls match the new
    // kind instead of "Нет".
    if (group->expiryAsDate) {
        cbVidSrok->setCurrentIndex(3);
        cbVidSrokSelect();
    }
    // These two are plain flags: both panels were hidden above, so false needs no branch.
    if (group->numbersPanel)
        pNambers->show();
    if (group->alcoholPanel)
        pAlk->show();
}

void UtilisationPage::ApplyToken(const TokenView &token)
{
    // Without a token the report controls stay as they were.
    if (!token.held)
        return;
    // Sending and the check before it are switched together. Build leaves both disabled, so they
    // first become usable when a held token comes with codes set.
    sbOtchet->setEnabled(token.codes);
    cbCheckUtil->setEnabled(token.codes);
}

// Makes the controls first and adds them to the form at the end, so the order on screen follows
// the addRow calls, not the order of creation. The form takes over the parentage of the widgets
// added to it.
void UtilisationPage::Build()
{
    auto *form = new QFormLayout(Scrolled(this));
    cbOtchet = Combo("cbOtchet", this);
    cbOtchet->addItems({QStringLiteral("Нанесение"), QStringLiteral("Отбраковка")});
    pTipKod = Panel("pTipKod", this);
    {
        auto *line = Line(pTipKod);
        cbTipKod = Combo("cbTipKod", pTipKod);
        cbTipKod->addItems(
            {QStringLiteral("Единица товара"), QStringLiteral("Набор"), QStringLiteral("Групповая упаковка")});
        line->addWidget(new QLabel(QStringLiteral("Тип кодов: "), pTipKod));
        line->addWidget(cbTipKod);
        line->addStretch(1);
    }
    pBrak = Panel("pBrak", this);
    {
        auto *line = Line(pBrak);
        cbBrak = Combo("cbBrak", pBrak);
        cbBrak->addItems({QStringLiteral("Брак"), QStringLiteral("Истек срок годности"),
                          QStringLiteral("Лабораторные образцы "), QStringLiteral("Отзыв с рынка"),
                          QStringLiteral("Рекламации"), QStringLiteral("Тестирование продукта"),
                          QStringLiteral("Демонстрационные образцы"), QStringLiteral("Другие причины"),
                          QStringLiteral("Утрата товаров"), QStringLiteral("Уничтожение товаров"),
                          QStringLiteral("Ликвидация предприятия"), QStringLiteral("Конфискация товаров")});
        line->addWidget(new QLabel(QStringLiteral("Причина:  "), pBrak));
        line->addWidget(cbBrak);
        line->addStretch(1);
    }
    // The list of report kinds starts on its first entry, "Нанесение", which needs no dropout
    // reason.
    pBrak->hide();
    pSrokGodn = Panel("pSrokGodn", this);
    auto *srok = new QHBoxLayout(pSrokGodn);
    srok->setContentsMargins(0, 0, 0, 0);
    cbVidSrok = Combo("cbVidSrok", pSrokGodn);
    // ApplyGroup picks entries by number (3 is "Дата", 4 is "Нет"), so a new entry must not shift
    // these.
    cbVidSrok->addItems({QStringLiteral("День"), QStringLiteral("Месяц"), QStringLiteral("Год"), QStringLiteral("Дата"),
                         QStringLiteral("Нет")});
    // Filling an empty combo box selects its first entry, "День", so "Нет" has to be set
    // explicitly.
    cbVidSrok->setCurrentIndex(4);
    edSrokDay = Edit("edSrokDay", pSrokGodn);
    edSrokDay->setMaxLength(4);
    dtpSrokGodn = DatePicker("dtpSrokGodn", pSrokGodn);
    dtpSrokGodn->setToolTip(QStringLiteral("Дата окончания срока годности"));
    dtpSrokGodn->setEnabled(false);
    srok->addWidget(new QLabel(QStringLiteral("Срок годности: "), pSrokGodn));
    srok->addWidget(cbVidSrok);
    srok->addWidget(edSrokDay);
    srok->addWidget(dtpSrokGodn);
    srok->addStretch(1);
    dtpProduce = DatePicker("dtpProduce", this);
    // The caption is a member because ApplyGroup shows it together with the picker.
    Make(lbProduce, "lbProduce", QStringLiteral("Дата производства: "), this);
    PDDate = DatePicker("PDDate", this);
    dtCustom = DatePicker("dtCustom", this);
    pFias = Panel("pFias", this);
    {
        // The place of production: its VETIS id, or a FIAS id looked up by address.
        auto *line = Line(pFias);
        acbFias = Combo("acbFias", pFias, true);
        bbGetFias = Button("bbGetFias", QStringLiteral("..."), pFias);
        line->addWidget(new QLabel(QStringLiteral("id МОД ВЕТИС:"), pFias));
        line->addWidget(acbFias, 1);
        line->addWidget(bbGetFias);
    }
    pAdresVib = Panel("pAdresVib", this);
    {
        auto *line = Line(pAdresVib);
        edAdresVib = Combo("edAdresVib", pAdresVib, true);
        bbMyFias = Button("bbMyFias", QStringLiteral("ФИАС"), pAdresVib);
        edKPP = Combo("edKPP", pAdresVib, true);
        line->addWidget(new QLabel(QStringLiteral("Адрес:"), pAdresVib));
        line->addWidget(edAdresVib, 1);
        line->addWidget(bbMyFias);
        line->addWidget(new QLabel(QStringLiteral("КПП:"), pAdresVib));
        line->addWidget(edKPP);
    }
    pFiasUtil = Panel("pFiasUtil", this);
    auto *fias = new QFormLayout(pFiasUtil);
    fias->setContentsMargins(0, 0, 0, 0);
    acbAdresUtil = Combo("acbAdresUtil", pFiasUtil, true);
    acbFiasUtil = Combo("acbFiasUtil", pFiasUtil, true);
    // A FIAS code is a GUID: 32 hex digits and 4 hyphens make 36 characters. The combo box must
    // stay editable, since otherwise lineEdit() is null.
    acbFiasUtil->lineEdit()->setMaxLength(36);
    acbKppUtil = Combo("acbKppUtil", pFiasUtil, true);
    acbKppUtil->lineEdit()->setMaxLength(9);
    fias->addRow(QStringLiteral("Адрес: "), acbAdresUtil);
    // pKppUtil and the two buttons are still null here; they are handed over along with the object
    // names they are to carry.
    fias->addRow(QStringLiteral("Код ФИАС: "), PlaceRow(pFiasUtil, acbFiasUtil, acbKppUtil, pKppUtil, "pKppUtil",
                                                        bbMyModUtil, "bbMyModUtil", bbAddModUtil, "bbAddModUtil"));
    pAlk = Panel("pAlk", this);
    {
        auto *line = Line(pAlk);
        edAlk = Edit("edAlk", pAlk);
        edAlk->setText(QStringLiteral("0"));
        line->addWidget(new QLabel(QStringLiteral("Спирт, %:"), pAlk));
        line->addWidget(edAlk);
        line->addStretch(1);
    }
    pNambers = Panel("pNambers", this);
    {
        auto *line = Line(pNambers);
        edPart = Edit("edPart", pNambers);
        edSer = Edit("edSer", pNambers);
        line->addWidget(new QLabel(QStringLiteral("Номер партии : "), pNambers));
        line->addWidget(edPart);
        line->addWidget(new QLabel(QStringLiteral("Номер серии : "), pNambers));
        line->addWidget(edSer);
        line->addStretch(1);
    }
    cbRep = Combo("cbRep", this);
    Make(pReportStatus, "pReportStatus", QStringLiteral("Список отчетов, на которые не получена квитанция"), this);
    sbStatusReport = Button("sbStatusReport", QStringLiteral("Статус"), this);
    sbKvitance = Button("sbKvitance", QStringLiteral("Квитанция"), this);
    sbKvitance->setEnabled(false);
    edStatUtil = Edit("edStatUtil", this);
    edStatUtil->hide();
    // The timer is only prepared here, not started. Once started it ticks every 1000 ms until
    // stopped, the first time after one second.
    tmOtchet = new QTimer(this);
    tmOtchet->setObjectName(QStringLiteral("tmOtchet"));
    tmOtchet->setInterval(1000);
    Make(cbCheckUtil, "cbCheckUtil", QStringLiteral("Проверка"), this);
    cbCheckUtil->setToolTip(QStringLiteral("Проверка перед нанесением"));
    // Ticked but disabled: the check is on by default, and the user can change it only after
    // ApplyToken enables it.
    cbCheckUtil->setChecked(true);
    cbCheckUtil->setEnabled(false);
    sbOtchet = Button("sbOtchet", QStringLiteral("Отправить отчет о нанесении"), this);
    sbOtchet->setEnabled(false);
    form->addRow(QStringLiteral("Вид отчета: "), cbOtchet);
    form->addRow(pTipKod);
    form->addRow(pBrak);
    form->addRow(pSrokGodn);
    form->addRow(lbProduce, dtpProduce);
    form->addRow(QStringLiteral("Дата документа:"), PDDate);
    form->addRow(QStringLiteral("Дата таможни:"), dtCustom);
    // The panels that get hidden are added without a form caption and carry their labels inside. A
    // caption given to addRow would stay visible when its panel is hidden.
    form->addRow(pFias);
    form->addRow(pAdresVib);
    form->addRow(pFiasUtil);
    form->addRow(pAlk);
    form->addRow(pNambers);
    form->addRow(QStringLiteral("Id отчета и время: "), cbRep);
    form->addRow(pReportStatus);
    {
        auto *buttons = new QWidget(this);
        auto *line = Line(buttons);
        line->addWidget(sbStatusReport);
        line->addWidget(sbKvitance);
        line->addStretch(1);
        form->addRow(buttons);
    }
    form->addRow(edStatUtil);
    // The check box takes the caption column, so it stands on the same row as the send button.
    form->addRow(cbCheckUtil, sbOtchet);
}

// The receiver is the connection's context: when it is destroyed, the handler is no longer called.
// The connection keeps its own copy of the handler, and each further call adds another one instead
// of replacing the first.
void UtilisationPage::OnFiasWanted(QObject *receiver, const std::function<void()> &handler)
{
    connect(this, &UtilisationPage::fiasWanted, receiver, handler);
}

// Works like OnFiasWanted. The handler must not be empty, because calling an empty std::function
// throws when the signal is sent.
void UtilisationPage::OnPlacesWanted(QObject *receiver, const std::function<void()> &handler)
{
    connect(this, &UtilisationPage::placesWanted, receiver, handler);
}
