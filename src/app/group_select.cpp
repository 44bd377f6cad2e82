// The group selection: a full reset of the document pages, then the layout of
// the chosen group from its profile.
#include "app/markirovka.h"

#include "core/product_groups.h"
#include "core/settings_keys.h"
#include "documents/places.h"
#include "documents/volume_sort_panel.h"
#include "pages/shell_page.h"
#include "platform/ini_file.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>

void TMarkirovka::cbGruppSelect()
{
    GroupChanged = true;

    // Common reset; the volume-sort grid goes first, as it brings the controls up to date.
    ClearSgOsu();
    pOSU->Splitter1->hide();
    pOSU->hide();

    // Common lists.
    // The catalogue button opens what the menu item opens.
    sbNkGS->setEnabled(nNK->isEnabled());
    nNK->setVisible(true);
    nAnalogAdd->setVisible(true);

    // The branch of the caption.
    const QString caption = cbGrupp->currentText();
    if (const GroupProfile *g = GroupProfileByCaption(caption)) {
        ProductGroup = g->code;
        if (g->analogMenuHidden)
            nAnalogAdd->setVisible(false);
    }
    const GroupProfile *profile = GroupProfileByCaption(caption);
    for (ShellPage *page : ShellPages())
        page->ApplyGroup(profile);

    {
        TIniFile ini(SettingsFileName());
        WriteSetting(ini, keys::LastGrupp, caption);
    }

    places->ClearPlaceCombos();
    places->LoadPlacesFromIni();
}
