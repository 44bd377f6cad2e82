// The page "Возврат в оборот" of the main window: its controls, their layout per kind of
// return and its check.
#include "documents/return_page.h"
#include "codes/code_table.h"
#include "connection/core/document_sender.h"
#include "core/product_groups.h"
#include "pages/page_context.h"

#include "core/string_table.h"
#include "documents/core/introduction_body.h"
#include "documents/core/return_checks.h"
#include "documents/document_pages.h"
#include "documents/painted_check.h"
#include "widgets/form_builder.h"
#include "widgets/form_problem.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ui;
using namespace documents;

namespace {

// A panel whose row holds a caption and the given controls from the left.
QWidget *PanelRow(QWidget *&panel, const char *name, const QString &caption, QWidget *parent,
                  std::initializer_list<QWidget *> controls)
{
    // The new panel goes out twice: through the reference, so that a member can show and hide it
    // later, and as the result, so that the call can stand inside addWidget.
    panel = Panel(name, parent);
    QHBoxLayout *row = Line(panel);
    if (!caption.isEmpty())
        row->addWidget(new QLabel(caption, panel));
    for (QWidget *control : controls) {
        // The controls are made with another parent before their panel exists. Once they are the
        // panel's children, hiding the panel hides them with it.
        control->setParent(panel);
        row->addWidget(control);
    }
    // The stretch takes the spare width, so the controls stay together at the left.
    row->addStretch();
    return panel;
}

} // namespace

// Builds the page from the top down and connects the handlers last. Nothing here runs a handler,
// so the first look of the panels is set by hand and has to agree with the entries the two lists
// start with.
ReturnPage::ReturnPage(PageContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("tsReturn"));
    auto *page = new QVBoxLayout(Scrolled(this));

    cbTipDokReturn = Combo("cbTipDokReturn", this);
    // The order of the texts is part of the logic: the index is cast straight to ReturnKind, so a
    // text added or moved here needs the same change in the enum.
    cbTipDokReturn->addItems(
        {QStringLiteral("Возврат при розничной реализации"), QStringLiteral("Возврат при дистанционной продаже")});
    QWidget *kindRow = nullptr;
    page->addWidget(PanelRow(kindRow, "pTipRet", QStringLiteral("Тип документа:"), this, {cbTipDokReturn}));

    // The panels below the kind: pCostRet moves above or below the document's panels.
    QWidget *panels = Panel("pReturnDoc", this);
    m_panels = new QVBoxLayout(panels);
    m_panels->setContentsMargins(0, 0, 0, 0);
    // The body and the file know the three kinds only, so one of them is chosen, never typed.
    cbVidDokReturn = Combo("cbVidDokReturn", this);
    // The index becomes a ReturnDocumentKind in CheckParams and BodyParams, so these texts must
    // stay in the enum's order.
    cbVidDokReturn->addItems(
        {QStringLiteral("Кассовый чек"), QStringLiteral("Товарный чек"), QStringLiteral("Прочее")});
    m_panels->addWidget(PanelRow(pVidRet, "pVidRet", QStringLiteral("Вид документа: "), panels, {cbVidDokReturn}));
    Make(edDokNumberReturn, "edDokNumberReturn", this);
    edDokNumberReturn->setFixedWidth(160);
    DateReturn = DatePicker("DateReturn", this);
    QWidget *dateCaption = new QLabel(QStringLiteral("от"), this);
    m_panels->addWidget(PanelRow(pDokRet, "pDokRet", QStringLiteral("Документ №"), panels,
                                 {edDokNumberReturn, dateCaption, DateReturn}));
    Make(edNameDokRet, "edNameDokRet", this);
    m_panels->addWidget(
        PanelRow(pDopRet, "pDopRet", QStringLiteral("Наименование документа: "), panels, {edNameDokRet}));
    Make(cbCostRet, "cbCostRet", QStringLiteral("Товар был оплачен покупателем"), this);
    cbCostRet->setChecked(true);
    m_panels->addWidget(PanelRow(pCostRet, "pCostRet", QString(), panels, {cbCostRet}));
    // The click handlers have not run yet, so the two panels that the starting choice doesn't need
    // are hidden here.
    pCostRet->hide();
    pDopRet->hide();
    page->addWidget(panels);

    QWidget *buttons = nullptr;
    sbReturnXML = Button("sbReturnXML", QStringLiteral("Создать файл возврата в оборот"), this);
    sbReturn = Button("sbReturn", QStringLiteral("Отправить в ГИС МТ"), this);
    // Stays hidden until ApplyToken reports a held token and codes.
    sbReturn->hide();
    page->addWidget(PanelRow(buttons, "pReturnButtons", QString(), this, {sbReturnXML, sbReturn}));
    page->addStretch();

    // activated and clicked come from the user's actions alone. Code that sets a list or a box
    // itself has to call the handler, as cbTipDokReturnChange does.
    connect(cbTipDokReturn, qOverload<int>(&QComboBox::activated), this, [this] { cbTipDokReturnChange(); });
    connect(cbCostRet, &QCheckBox::clicked, this, [this] { cbCostRetClick(); });
    connect(cbVidDokReturn, qOverload<int>(&QComboBox::activated), this, [this] { cbVidDokReturnChange(); });
    // textChanged also follows setText, so the mark on the field stays right when code fills it.
    connect(edDokNumberReturn, &QLineEdit::textChanged, this, [this] { edDokNumberReturnChange(); });
    connect(edNameDokRet, &QLineEdit::textChanged, this, [this] { edNameDokRetKeyPress(); });
    connect(sbReturn, &QPushButton::clicked, this, [this] { sbReturnClick(); });
    connect(sbReturnXML, &QPushButton::clicked, this, [this] { sbReturnXMLClick(); });
}

void ReturnPage::cbTipDokReturnChange()
{
    const bool retail = cbTipDokReturn->currentIndex() == int(ReturnKind::Retail);
    // A retail sale is always paid for.
    if (retail)
        cbCostRet->setChecked(true);
    pCostRet->setVisible(!retail);
    pVidRet->setVisible(retail);
    pDokRet->setVisible(retail);
    // Must come last, because it sets the document's panels again from the check box. A distance
    // sale with the box still checked therefore shows them, and clearing the box hides them.
    cbCostRetClick();
}

void ReturnPage::cbCostRetClick()
{
    const bool paid = cbCostRet->isChecked();
    pVidRet->setVisible(paid);
    pDokRet->setVisible(paid);
    // The name is asked for under two conditions at once: the goods were paid for and the document
    // is of the kind Other.
    pDopRet->setVisible(paid && cbVidDokReturn->currentIndex() == int(ReturnDocumentKind::Other));
    // Paid: the box closes the document's panels; unpaid: it is all the page asks.
    m_panels->removeWidget(pCostRet);
    // The count is taken after the removal. Of four panels three are left, so a paid return
    // inserts at 3, the end, and an unpaid one at 0, the top.
    m_panels->insertWidget(paid ? m_panels->count() : 0, pCostRet);
}

void ReturnPage::cbVidDokReturnChange()
{
    // Payment needs no test here: the list can be used only while its panel shows, and
    // cbCostRetClick hides that panel for an unpaid return.
    pDopRet->setVisible(cbVidDokReturn->currentIndex() == int(ReturnDocumentKind::Other));
}

void ReturnPage::edDokNumberReturnChange()
{
    PaintRequired(edDokNumberReturn, edDokNumberReturn->text().isEmpty());
}

void ReturnPage::edNameDokRetKeyPress()
{
    // Connected to textChanged, so pasted text and text set by code count as well as typed keys.
    PaintRequired(edNameDokRet, edNameDokRet->text().isEmpty());
}

ReturnCheckParams ReturnPage::CheckParams() const
{
    ReturnCheckParams p;
    // The first row stands for the whole table: a blank code there counts as no codes at all.
    p.hasCodes = !m_ctx.Codes().Grid()->Cells(kCodeColumn, 0).trimmed().isEmpty();
    p.INN_CZ = m_ctx.Inn();
    p.cbTipDokReturn = ReturnKind(cbTipDokReturn->currentIndex());
    p.cbCostRet = cbCostRet->isChecked();
    p.cbVidDokReturn = ReturnDocumentKind(cbVidDokReturn->currentIndex());
    p.edDokNumberReturn = edDokNumberReturn->text();
    p.edNameDokRet = edNameDokRet->text();
    return p;
}

bool ReturnPage::CheckReturnPage()
{
    // The namespace has to be written out, since the plain name would find this method itself
    // before the check of the same name.
    return ShowPaintedCheck(window(), documents::CheckReturnPage(CheckParams()));
}

void ReturnPage::ApplyGroup(const GroupProfile *group)
{
    // Without a group the page stays visible; it takes a group with returnHidden set to hide it.
    m_ctx.ShowPage(this, !(group && group->returnHidden));
}

void ReturnPage::ApplyToken(const TokenView &token)
{
    const bool send = token.held && token.codes;
    sbReturn->setVisible(send);
    // With the send button beside it the file button shrinks from 431 to 255 pixels; alone it
    // takes the wide size again.
    sbReturnXML->setFixedWidth(send ? 255 : 431);
}

void ReturnPage::ApplyControls(const TableState &table)
{
    sbReturnXML->setEnabled(table.codes);
}

ShellPage *MakeReturnPage(PageContext &context, QWidget *parent, ReturnPage *&named)
{
    // The caller gets the page twice, as its own type in named and as a ShellPage in the result.
    // It is one object, owned by the parent widget.
    named = new ReturnPage(context, parent);
    return named;
}

void ReturnPage::StartUp(const QDateTime &now)
{
    // Both fields start empty and send no textChanged until they are edited, so the first marks
    // are painted here.
    PaintRequired(edDokNumberReturn, true);
    PaintRequired(edNameDokRet, true);
    DateReturn->setDate(now.date());
}
