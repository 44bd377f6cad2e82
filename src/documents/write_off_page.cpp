// The page "Списание" of the main window: its controls, its check and its send.
#include "documents/write_off_page.h"
#include "codes/code_table.h"
#include "connection/core/document_sender.h"
#include "core/product_groups.h"
#include "pages/page_context.h"

#include "documents/core/documents_texts.h"
#include "documents/core/writeoff_body.h"
#include "documents/core/writeoff_checks.h"
#include "documents/document_pages.h"
#include "documents/painted_check.h"
#include "platform/dialogs.h"
#include "widgets/busy.h"
#include "widgets/form_builder.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace ui;
using namespace documents;

// Builds the write-off form and turns its fields into a document sent under the type WRITE_OFF. A
// click on sbKill runs the check, asks for confirmation, then reads the fields and the code table
// and hands the body to the sender. The shell steers the rest through the overrides: the product
// group decides whether the page is shown, the token whether sbKill is visible, the table whether
// sbKillXml is enabled. StartUp has to run once the controls exist, as it sets the date and the
// first painting of the number field.
WriteOffPage::WriteOffPage(PageContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("tsWriteoff"));
    auto *form = new QFormLayout(Scrolled(this));
    cbReason = Combo("cbReason", this);
    cbReason->addItems(WriteOffReasonItems());
    cbReason->setCurrentText(kWriteOffDefaultReason);
    cbVidAkt = Combo("cbVidAkt", this);
    cbVidAkt->setToolTip(QStringLiteral("Вид первичного документа"));
    // The order is binding: the index is cast to WriteOffDocumentKind, so a new or moved item
    // needs the same change in the enum.
    cbVidAkt->addItems({QStringLiteral("Акт уничтожения"), QStringLiteral("Прочее")});
    edNamePD = Edit("edNamePD", this, QStringLiteral("Наименование первичного документа "));
    edNamePD->hide();
    DocKill = Edit("DocKill", this, QStringLiteral("Номер первичного документа в Вашей товароучетной системе"));
    DateKill = DatePicker("DateKill", this);
    sbKillXml = Button("sbKillXml", QString(), this);
    sbKillXml->hide();
    sbKill = Button("sbKill", QStringLiteral("Отправить в ГИС МТ"), this);
    sbKill->hide();

    form->addRow(QStringLiteral("Причина списания:"), cbReason);
    auto *kind = new QHBoxLayout;
    kind->addWidget(cbVidAkt);
    kind->addWidget(edNamePD);
    kind->addStretch();
    form->addRow(QStringLiteral("Вид документа:"), kind);
    form->addRow(QStringLiteral("Документ №"), DocKill);
    form->addRow(QStringLiteral("Дата док."), DateKill);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sbKillXml);
    buttons->addWidget(sbKill);
    buttons->addStretch();
    form->addRow(buttons);

    // The activated signal comes only from a user's choice, so code that sets the index must call
    // cbVidAktSelect itself to keep the name field in step.
    connect(cbVidAkt, qOverload<int>(&QComboBox::activated), this, [this] { cbVidAktSelect(); });
    connect(DocKill, &QLineEdit::textChanged, this, [this] { DocKillChange(); });
    connect(sbKill, &QPushButton::clicked, this, [this] { sbKillClick(); });
}

// Hiding the field does not clear it: a name typed earlier is still passed to the check and the
// body, along with the kind.
void WriteOffPage::cbVidAktSelect()
{
    edNamePD->setVisible(cbVidAkt->currentIndex() != int(WriteOffDocumentKind::DestructionAct));
}

void WriteOffPage::DocKillChange()
{
    PaintRequired(DocKill, DocKill->text().isEmpty());
}

WriteOffCheckParams WriteOffPage::CheckParams() const
{
    WriteOffCheckParams p;
    p.INN_CZ = m_ctx.Inn();
    p.cbVidAkt = WriteOffDocumentKind(cbVidAkt->currentIndex());
    p.DocKill = DocKill->text();
    p.edNamePD = edNamePD->text();
    return p;
}

// Holds the table by pointer, so the table has to live until the body is made.
WriteOffParams WriteOffPage::BodyParams(const StringTable &table) const
{
    WriteOffParams p;
    p.INN_CZ = m_ctx.Inn();
    p.cbReason = cbReason->currentText();
    p.cbVidAkt = WriteOffDocumentKind(cbVidAkt->currentIndex());
    p.edNamePD = edNamePD->text();
    p.DateKill = DateKill->date();
    p.DocKill = DocKill->text();
    p.sgKod = &table;
    return p;
}

bool WriteOffPage::CheckWriteOffPage()
{
    return ShowPaintedCheck(window(), documents::CheckWriteOffPage(CheckParams()));
}

void WriteOffPage::sbKillClick()
{
    if (!CheckWriteOffPage())
        return;
    // Any answer but OK, closing the dialog included, ends the click with nothing sent.
    if (CurrentDialogs().AskDialog(kSendToGisQuestion, MsgDlgType::Confirmation, mbOK | mbCancel) != mrOk)
        return;
    HourglassScope hourglass;
    // Lets the window repaint after the dialog closes, before the sending starts.
    QCoreApplication::processEvents();
    const WriteOffParams params = BodyParams(m_ctx.Codes().Grid()->Table());
    m_ctx.Sender().Send(QString::fromUtf8(WriteOffBody(params)), QStringLiteral("WRITE_OFF"), m_ctx.Thumbprint());
}

// Without a group the page is shown; only a group with writeoffHidden set hides it.
void WriteOffPage::ApplyGroup(const GroupProfile *group)
{
    m_ctx.ShowPage(this, !(group && group->writeoffHidden));
}

void WriteOffPage::ApplyToken(const TokenView &token)
{
    // Both are needed: a held token without codes, or codes without a token, leaves the send
    // button hidden.
    const bool send = token.held && token.codes;
    sbKill->setVisible(send);
    // With codes and a token the file button keeps its width.
    if (!send)
        sbKillXml->setFixedWidth(431);
}

void WriteOffPage::ApplyControls(const TableState &table)
{
    sbKillXml->setEnabled(table.codes);
}

// The same object goes out twice, as the concrete type through named and as a ShellPage through
// the result. A non-null parent owns it, so neither pointer is to be deleted by its holder.
ShellPage *MakeWriteOffPage(PageContext &context, QWidget *parent, WriteOffPage *&named)
{
    named = new WriteOffPage(context, parent);
    return named;
}

void WriteOffPage::StartUp(const QDateTime &now)
{
    // The field starts empty and textChanged fires only on a change, so the first painting has to
    // be done by hand.
    PaintRequired(DocKill, true);
    DateKill->setDateTime(now);
}
