// The group selection: a full reset of the document pages, then the layout of
// the chosen group from its profile.
#include "app/markirovka.h"

#include "aggregation/aggregation_page.h"
#include "aggregation/sets_page.h"
#include "core/product_groups.h"
#include "core/settings_keys.h"
#include "documents/core/documents_texts.h"
#include "documents/correction_page.h"
#include "documents/introduction_page.h"
#include "documents/remark_page.h"
#include "documents/return_page.h"
#include "documents/shipment_page.h"
#include "documents/volume_sort_panel.h"
#include "documents/withdrawal_page.h"
#include "documents/write_off_page.h"
#include "labels/label_print_page.h"
#include "orders/utilisation_page.h"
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

namespace {

void Fill(QComboBox *box, const QStringList &items, int selected)
{
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(items.isEmpty() ? -1 : selected);
}

const QStringList &CommonReasons()
{
    static const QStringList reasons{QStringLiteral("Розничная реализация"),
                                     QStringLiteral("Демонстрационные образцы"),
                                     QStringLiteral("Дистанционная продажа"),
                                     QStringLiteral("Использование для собственных нужд"),
                                     QStringLiteral("Безвозмездная передача"),
                                     QStringLiteral("Продажа по сделке с государственной тайной"),
                                     QStringLiteral("Продажа по государственному контракту"),
                                     QStringLiteral("Экспорт за пределы стран ЕАЭС"),
                                     QStringLiteral("Трансграничная продажа в страны ЕАЭС"),
                                     QStringLiteral("Утрата"),
                                     QStringLiteral("Уничтожение"),
                                     QStringLiteral("Конфискация"),
                                     QStringLiteral("Другое"),
                                     QStringLiteral("Утилизация")};
    return reasons;
}

} // namespace

void TMarkirovka::cbGruppSelect()
{
    GroupChanged = true;

    // Common reset.
    ClearSgOsu();
    pOSU->Splitter1->hide();
    tsShipment->cbOSU->setChecked(false);
    tsShipment->cbOSU->hide();
    tsShipment->pOsuShip->hide();
    pOSU->hide();
    tsReceipt->sbVivodXml->setEnabled(true);
    tsReceipt->cboxOSU->setChecked(false);
    tsReceipt->cboxOSU->setEnabled(false);
    tsReceipt->cboxOSU->hide();
    tsReceipt->pSposobOSU->hide();
    tsShipment->ckbEaES->setChecked(false);
    tsShipment->ckbEaES->hide();
    tsShipment->pEaEsShip->hide();
    tsReceipt->pEAES->hide();
    for (QWidget *page : std::initializer_list<QWidget *>{tsKorrekt, tsNabor, tsReturn, tsRemark, tsWriteoff})
        SetTabVisible(page, true);
    tsKorrekt->pDeclaration->show();
    tsKorrekt->pSrokGodnKor->show();
    tsKorrekt->pVsdKor->setFixedHeight(1);

    // Common lists.
    Fill(tsIntroduse->cbVvodVid, {documents::kKindRussia}, 0);
    tsIntroduse->pSertVvod->show();
    tsRemark->cbSertDoc->show();
    tsRemark->cbSertDocClick();
    const QStringList permits{QStringLiteral("Сертификат соответствия"), QStringLiteral("Декларация о соответствии")};
    for (QComboBox *box : {tsIntroduse->cbSertSootv, tsIntroduse->cbVidSert, tsKorrekt->cbVidDocKorr})
        Fill(box, permits, 1);
    // The catalogue button opens what the menu item opens.
    sbNkGS->setEnabled(nNK->isEnabled());
    nNK->setVisible(true);
    nAnalogAdd->setVisible(true);
    const QStringList remarkReasons{QStringLiteral("Испорчен или утерян"),
                                    QStringLiteral("Ошибки описания"),
                                    QStringLiteral("Возврат по кассовому чеку"),
                                    QStringLiteral("Возврат интернет-продажи"),
                                    QStringLiteral("Возврат накладной от ЮЛ (ИП)"),
                                    QStringLiteral("Продажа приобретенного не для продажи"),
                                    QStringLiteral("Возврат из ЕАЭС")};
    Fill(tsRemark->cbReasonRemark, remarkReasons, 0);
    Fill(tsReceipt->cbPrichina, CommonReasons(), 0);
    QStringList packages{QStringLiteral("Групповая упаковка (КИГУ)"), QStringLiteral("Транспортная упаковка (SSCC)"),
                         QStringLiteral("Транспортная упаковка (КИТУ)"), QStringLiteral("Набор (КИН)")};
    Fill(TabSheet6->cbTypeUpak, packages, 1);

    // The branch of the caption.
    const QString caption = cbGrupp->currentText();
    if (const GroupProfile *g = GroupProfileByCaption(caption)) {
        ProductGroup = g->code;
        if (g->osuShown) {
            tsShipment->pOsuShip->show();
            tsShipment->cbOSU->show();
        }
        // Elsewhere the withdrawal's box stays hidden and only follows the shipment's.
        if (GroupRulesOf(g->code).osuWithdrawalBox) {
            tsReceipt->pSposobOSU->show();
            tsReceipt->cboxOSU->show();
            tsReceipt->cboxOSU->setEnabled(true);
        }
        if (!g->eaeuCountries.isEmpty()) {
            tsShipment->ckbEaES->show();
            tsShipment->pEaEsShip->show();
            Fill(tsShipment->cbContryEAES, g->eaeuCountries, 0);
            if (g->hideEaesBoxAgain)
                tsShipment->ckbEaES->hide();
        }
        if (g->bioCorrection) {
            tsKorrekt->pDeclaration->hide();
            tsKorrekt->pVsdKor->setFixedHeight(28);
        }
        if (g->srokGodnKorHidden)
            tsKorrekt->pSrokGodnKor->hide();
        if (g->naborHidden)
            SetTabVisible(tsNabor, false);
        if (g->returnHidden)
            SetTabVisible(tsReturn, false);
        if (g->remarkHidden)
            SetTabVisible(tsRemark, false);
        if (g->writeoffHidden)
            SetTabVisible(tsWriteoff, false);
        for (QChar letter : g->introductionKinds)
            tsIntroduse->cbVvodVid->addItem(IntroductionKindName(letter));
        if (g->permitPlus)
            for (QComboBox *box : {tsIntroduse->cbSertSootv, tsIntroduse->cbVidSert, tsKorrekt->cbVidDocKorr})
                box->addItem(QStringLiteral("Свидетельство о гос. регистрации"));
        if (g->bioCorrection) {
            tsIntroduse->cbSertSootv->clear();
            tsRemark->cbSertDoc->hide();
            tsRemark->pSertDoc->hide();
        }
        if (g->shortRemarkReasons)
            Fill(tsRemark->cbReasonRemark, remarkReasons.mid(0, 2), 0);
        tsReceipt->cbPrichina->addItems(g->extraReasons);
        if (g->shortPackages) {
            packages.removeLast();
            Fill(TabSheet6->cbTypeUpak, packages, 1);
        }
        if (g->analogMenuHidden)
            nAnalogAdd->setVisible(false);
    }
    const GroupProfile *profile = GroupProfileByCaption(caption);
    for (ShellPage *page : ShellPages())
        page->ApplyGroup(profile);
    // The panel follows the package type the new list selects.
    TabSheet6->cbTypeUpakChange();

    {
        TIniFile ini(SettingsFileName());
        WriteSetting(ini, keys::LastGrupp, caption);
        tsPrint->cbProduction->setEditText(ReadSetting(ini, keys::Manufacture(ProductGroup)));
        tsPrint->cbGender->setEditText(ReadSetting(ini, keys::Purpose(ProductGroup)));
    }
    if (!tsPrint->cbProduction->currentText().isEmpty() || !tsPrint->cbGender->currentText().isEmpty()) {
        tsPrint->cbOstatki->setChecked(true);
        tsPrint->cbOstatkiClick();
    } else {
        tsPrint->cbOstatki->setChecked(false);
    }

    tsIntroduse->LoadIntroductionSettings();
    tsReceipt->cbPrichinaChange();
    ClearPlaceCombos();
    LoadPlacesFromIni();
}
