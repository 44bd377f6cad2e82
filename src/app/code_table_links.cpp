// The main window's side of the code table: the pages follow its signals themselves, the
// main window's controls follow a change of the codes or a delete.
#include "app/code_table_links.h"

#include "app/markirovka.h"

#include "codes/code_table.h"
#include "core/shared_state.h"
#include "pages/shell_page.h"
#include "scanners/code_scanners.h"

#include <QLineEdit>
#include <QToolBar>

namespace {

// The table's codes changed: the controls follow, and the token's when one is held
// (without one, reset when `resetWithoutToken`).
void CodesChanged(TMarkirovka &m, bool resetWithoutToken)
{
    m.EnableButton();
    if (!CurrentToken.isEmpty())
        m.GoodToken();
    else if (resetWithoutToken)
        m.ResetToken();
}

} // namespace

void ConnectCodeTable(TMarkirovka &m, CodeScanners &scanners)
{
    CodeTable *table = m.codeTable;
    // The pages' share comes first: a cleared table resets them before the controls follow.
    for (ShellPage *page : m.ShellPages())
        page->FollowCodes(*table);
    QObject::connect(table, &CodeTable::cleared, &m, [&m] { m.ControlsAndTokenChanged(); });
    QObject::connect(table, &CodeTable::contentsChanged, &m, [&m] { CodesChanged(m, false); });
    QObject::connect(table, &CodeTable::codesLoaded, &m, [&m] { CodesChanged(m, true); });
    QObject::connect(table, &CodeTable::wholeTableDeleted, &m, [&m] { m.INN_CZ->setFocus(); });
    QObject::connect(table, &CodeTable::checkRunning, &m, [&m](bool running) { m.CoolBar1->setEnabled(!running); });

    // After a PDF import the token is checked at once.
    QObject::connect(&scanners, &CodeScanners::pdfImported, &m, &TMarkirovka::Timer2Timer);
}
