// Handlers of the document pages that the start-up, the activation and the
// group selection run, with what those pages need while they send nothing.
#include "app/markirovka.h"

#include "app/main_helpers.h"
#include "app/mod_form.h"
#include "codes/code_table.h"
#include "documents/volume_sort_panel.h"
#include "platform/ini_file.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>

void TMarkirovka::ClearSgOsu()
{
    pOSU->Clear();
    EnableButton();
    if (!CurrentToken.isEmpty())
        GoodToken();
}

bool TMarkirovka::CheckInn()
{
    return CheckParticipantINN();
}

QString TMarkirovka::GroupCaption() const
{
    return cbGrupp->currentText();
}

void TMarkirovka::RefreshControls()
{
    if (!m_created)
        return;
    EnableButton();
    if (!CurrentToken.isEmpty())
        GoodToken();
}

void TMarkirovka::OpenModForm(const QString &address)
{
    if (!ModFrm)
        return;
    if (!address.isEmpty())
        ModFrm->edAdres->setText(address);
    ModFrm->edPriznak->setText(QStringLiteral("CZ"));
    ModFrm->cbPg->clear();
    ModFrm->cbPg->addItem(ProductGroup);
    ModFrm->cbPg->setCurrentIndex(0);
    ModFrm->exec();
}
