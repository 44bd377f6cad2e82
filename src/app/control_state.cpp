// The main window's control state, its window openers and the lock of a long
// operation.
#include "app/markirovka.h"

#include "app/about_box.h"
#include "app/admin_form.h"
#include "app/settings_form.h"
#include "catalogue/card_form.h"
#include "catalogue/card_groups.h"
#include "catalogue/group_dispatch.h"
#include "catalogue/gtin_card_form.h"
#include "codes/code_split.h"
#include "codes/drop_form.h"
#include "connection/national_system.h"
#include "documents/volume_sort_panel.h"
#include "info/marketplace_run.h"
#include "pages/shell_page.h"
#include "platform/dialogs.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

void TMarkirovka::EnableButton()
{
    TableState table;
    table.codes = !sgKod->Cells(1, 0).trimmed().isEmpty();
    table.marketplace = TableMode == QLatin1String("WB") || TableMode == QLatin1String("OZ");
    table.volumeSortRows = !pOSU->sgOSU->Cells(2, 1).trimmed().isEmpty();
    const bool codes = table.codes;

    VvodOborot->setEnabled(codes);
    for (QWidget *w :
         std::initializer_list<QWidget *>{pSearsh, sbSaveXlsx, sbDel, sbDelAll, btnClear, btnCheck, btnFillGTIN})
        w->setVisible(codes);
    for (QAction *a : {nSaveKM, nSaveCSV, nDopRek, nDuble})
        a->setVisible(codes);
    lbItog->setText(codes ? QString::number(sgKod->RowCount()) : QStringLiteral("0"));
    sgKod->SetGridLineWidth(codes ? 1 : 0);
    sgKod->SetPopupMenu(codes ? pmCZ : nullptr);

    for (ShellPage *page : ShellPages())
        page->ApplyControls(table);
}

void TMarkirovka::PageControl1Changing(bool &allowChange)
{
    allowChange = !HourglassShown();
}

bool TMarkirovka::eventFilter(QObject *watched, QEvent *event)
{
    // A page change by the user goes through PageControl1Changing first.
    if (PageControl1 && watched == PageControl1->tabBar()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel: {
            bool allow = true;
            PageControl1Changing(allow);
            if (!allow)
                return true;
            break;
        }
        default: break;
        }
    }
    // Leaving INN_CZ for another control of the window; a window or a pop-up
    // taking the focus away is no leaving.
    if (watched == INN_CZ && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            INN_CZExit();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMarkirovka::LockMainWindow()
{
    CoolBar1->setEnabled(false);
    for (QAction *a : MainMenu1->actions())
        a->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{pPG_User, pViborDoc, sgKod, sgKodZ})
        w->setEnabled(false);
}

void TMarkirovka::UnlockMainWindow()
{
    CoolBar1->setEnabled(true);
    for (QAction *a : MainMenu1->actions())
        a->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{pPG_User, pViborDoc, sgKod, sgKodZ})
        w->setEnabled(true);
}

// Window openers. A window that is not part of the program yet is marked
// where its opener will show it.

void TMarkirovka::N4Click()
{
    // Not modal: the window stays beside the main window, brought to the front.
    ShowNationalSystemWindow();
}

void TMarkirovka::sbChZClick()
{
    if (HourglassShown())
        return;
    N4Click();
}

void TMarkirovka::nNKClick()
{
    if (CardForm *form = nk::CardFormOfCaption(cbGrupp->currentText()))
        form->exec();
}

void TMarkirovka::sbNkGSClick()
{
    if (HourglassShown())
        return;
    nNKClick();
}

void TMarkirovka::sbFullTovarClick()
{
    if (HourglassShown())
        return;
    GTIN1Click();
}

void TMarkirovka::nAnalogAddClick()
{
    QString code = sgKod->Cells(1, sgKod->Row()).trimmed();
    if (code.size() == 18 || code.size() == 20) {
        ShowMessage(QStringLiteral("В ГС1 РУС отсутствует информация об SSCC-упаковках\r\n"
                                   "Создать копию карточки товара не получится."));
        return;
    }
    // A marking code: the GTIN's 13 digits after "010".
    if (code.size() > 16)
        code = code.mid(3, 13);
    nk::CreateAnalog(cbGrupp->currentText(), code);
}

void TMarkirovka::GTIN1Click()
{
    if (Gtin_Frm)
        Gtin_Frm->exec();
}

void TMarkirovka::sbWBClick()
{
    if (HourglassShown())
        return;
    marketplaceRun->WildBerriz1Click();
}

void TMarkirovka::sbOzonClick()
{
    if (HourglassShown())
        return;
    marketplaceRun->OZON1Click();
}

void TMarkirovka::N11Click()
{
    // A window closed without a split must not repeat the count of an earlier one.
    SplitPartCount = 0;
    frmDrop->exec();
    if (SplitPartCount != 0)
        ShowMessage(QStringLiteral("Файл успешно разделен на ") + QString::number(SplitPartCount)
                    + QStringLiteral(" частей."));
}

void TMarkirovka::N6Click()
{
    ShowAboutBox();
}

void TMarkirovka::N8Click()
{
    if (AdminForm)
        AdminForm->exec();
}

void TMarkirovka::sbSettingsClick()
{
    ShowSettingsForm();
}
