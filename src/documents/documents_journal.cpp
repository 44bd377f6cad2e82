// The documents and receipts journal of the national-system window.
#include "documents/documents_journal.h"

#include "app/windows.h"
#include "connection/suz_form.h"
#include "widgets/form_builder.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace ui;

DocumentsJournal::DocumentsJournal(QWidget *parent) : QGroupBox(QStringLiteral("Документы и кассовые чеки"), parent)
{
    setObjectName(QStringLiteral("gbDokument"));
    BuildUi();
}

void DocumentsJournal::BuildUi()
{
    auto *line = Line(this);
    line->setContentsMargins(4, 4, 4, 4);
    cbTipDoc = Combo("cbTipDoc", this, true);
    dtDokN = DatePicker("dtDokN", this);
    dtDokE = DatePicker("dtDokE", this);
    sbAllDok = Button("sbAllDok", QStringLiteral("Запросить документы"), this);
    line->addWidget(cbTipDoc, 1);
    line->addWidget(new QLabel(QStringLiteral("С даты:"), this));
    line->addWidget(dtDokN);
    line->addWidget(new QLabel(QStringLiteral("по дату:"), this));
    line->addWidget(dtDokE);
    line->addWidget(sbAllDok);
}

TSUZ_Form &DocumentsJournal::Form() const
{
    return *SUZ_Form;
}

// Filled in by the journal's own change.
void DocumentsJournal::sbAllDokClick() { }
void DocumentsJournal::ReceiptSearchPage(int, QString &token)
{
    token.clear();
}
void DocumentsJournal::nViewDocClick() { }
void DocumentsJournal::cbTipDocSelect() { }
