// The outgoing-УПД window: its controls, the modes of its showing handler and the header.
#include "edo/edo_out_form.h"

#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui;

TEDO_OutForm::TEDO_OutForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TEDO_OutForm"));
    setWindowTitle(QStringLiteral("УПД на отгрузку по ЭДО"));
    auto *layout = new QVBoxLayout(this);
    Make(edEDO_id, "edEDO_id", this);
    layout->addWidget(edEDO_id);
    Make(edEdoStatus, "edEdoStatus", this);
    layout->addWidget(edEdoStatus);
    Make(sbSignOUT, "sbSignOUT", this);
    layout->addWidget(sbSignOUT);
    Make(sbSaveDoc, "sbSaveDoc", this);
    layout->addWidget(sbSaveDoc);
    pPdf = Panel("pPdf", this);
    layout->addWidget(pPdf);
    Make(sbViewPdf, "sbViewPdf", this);
    layout->addWidget(sbViewPdf);
    Make(SpeedButton1, "SpeedButton1", this);
    layout->addWidget(SpeedButton1);
    pSkan = Panel("pSkan", this);
    layout->addWidget(pSkan);
    Make(sbSkanEDO, "sbSkanEDO", this);
    layout->addWidget(sbSkanEDO);
    cbVidEDO = Combo("cbVidEDO", this);
    layout->addWidget(cbVidEDO);
    pPrice = Panel("pPrice", this);
    layout->addWidget(pPrice);
    Make(sbPrice, "sbPrice", this);
    layout->addWidget(sbPrice);
    Make(cbNameWB, "cbNameWB", this);
    layout->addWidget(cbNameWB);
    Make(cbOsu, "cbOsu", this);
    layout->addWidget(cbOsu);
    Make(cbMono, "cbMono", this);
    layout->addWidget(cbMono);
    Make(edNamberSF, "edNamberSF", this);
    layout->addWidget(edNamberSF);
    dpDateSF = DatePicker("dpDateSF", this);
    layout->addWidget(dpDateSF);
    cbVidDoc = Combo("cbVidDoc", this);
    layout->addWidget(cbVidDoc);
    cbOborot = Combo("cbOborot", this);
    layout->addWidget(cbOborot);
    cbFormatSF = Combo("cbFormatSF", this);
    layout->addWidget(cbFormatSF);
    Make(edVersUPD, "edVersUPD", this);
    layout->addWidget(edVersUPD);
    Make(edSellerINN, "edSellerINN", this);
    layout->addWidget(edSellerINN);
    Make(lbSellerKPP, "lbSellerKPP", this);
    layout->addWidget(lbSellerKPP);
    Make(edSellerKPP, "edSellerKPP", this);
    layout->addWidget(edSellerKPP);
    Make(bbInfoSeller, "bbInfoSeller", this);
    layout->addWidget(bbInfoSeller);
    Make(sbIdEdo, "sbIdEdo", this);
    layout->addWidget(sbIdEdo);
    Make(edEdo, "edEdo", this);
    layout->addWidget(edEdo);
    Make(lbStatus, "lbStatus", this);
    layout->addWidget(lbStatus);
    Make(edSeller, "edSeller", this);
    layout->addWidget(edSeller);
    Make(edSellerAdres, "edSellerAdres", this);
    layout->addWidget(edSellerAdres);
    Make(MyAdrStr, "MyAdrStr", this);
    layout->addWidget(MyAdrStr);
    Make(lbGeo, "lbGeo", this);
    layout->addWidget(lbGeo);
    Make(edOGRN, "edOGRN", this);
    layout->addWidget(edOGRN);
    Make(gbIP, "gbIP", this);
    layout->addWidget(gbIP);
    Make(edSurname, "edSurname", this);
    layout->addWidget(edSurname);
    Make(edName, "edName", this);
    layout->addWidget(edName);
    Make(edPatronymic, "edPatronymic", this);
    layout->addWidget(edPatronymic);
    Make(edCountry, "edCountry", this);
    layout->addWidget(edCountry);
    Make(edIndex, "edIndex", this);
    layout->addWidget(edIndex);
    Make(edRegionKod, "edRegionKod", this);
    layout->addWidget(edRegionKod);
    Make(edRegion, "edRegion", this);
    layout->addWidget(edRegion);
    Make(edRayon, "edRayon", this);
    layout->addWidget(edRayon);
    Make(edGorod, "edGorod", this);
    layout->addWidget(edGorod);
    Make(edPunkt, "edPunkt", this);
    layout->addWidget(edPunkt);
    Make(edUlica, "edUlica", this);
    layout->addWidget(edUlica);
    Make(edDom, "edDom", this);
    layout->addWidget(edDom);
    Make(edKorp, "edKorp", this);
    layout->addWidget(edKorp);
    Make(edKvart, "edKvart", this);
    layout->addWidget(edKvart);
    Make(edClientINN, "edClientINN", this);
    layout->addWidget(edClientINN);
    Make(lbClientKPP, "lbClientKPP", this);
    layout->addWidget(lbClientKPP);
    Make(edClientKPP, "edClientKPP", this);
    layout->addWidget(edClientKPP);
    Make(bbInfoClient, "bbInfoClient", this);
    layout->addWidget(bbInfoClient);
    Make(sbIdEdoB, "sbIdEdoB", this);
    layout->addWidget(sbIdEdoB);
    Make(edEdoB, "edEdoB", this);
    layout->addWidget(edEdoB);
    Make(lbStatusB, "lbStatusB", this);
    layout->addWidget(lbStatusB);
    Make(edClient, "edClient", this);
    layout->addWidget(edClient);
    Make(edClientAdres, "edClientAdres", this);
    layout->addWidget(edClientAdres);
    Make(KlientAdrStr, "KlientAdrStr", this);
    layout->addWidget(KlientAdrStr);
    Make(lbGeoB, "lbGeoB", this);
    layout->addWidget(lbGeoB);
    Make(edSurnameB, "edSurnameB", this);
    layout->addWidget(edSurnameB);
    Make(edNameB, "edNameB", this);
    layout->addWidget(edNameB);
    Make(edPatronymicB, "edPatronymicB", this);
    layout->addWidget(edPatronymicB);
    Make(edCountryB, "edCountryB", this);
    layout->addWidget(edCountryB);
    Make(edIndexB, "edIndexB", this);
    layout->addWidget(edIndexB);
    Make(edRegionKodB, "edRegionKodB", this);
    layout->addWidget(edRegionKodB);
    Make(edRegionB, "edRegionB", this);
    layout->addWidget(edRegionB);
    Make(edRayonB, "edRayonB", this);
    layout->addWidget(edRayonB);
    Make(edGorodB, "edGorodB", this);
    layout->addWidget(edGorodB);
    Make(edPunktB, "edPunktB", this);
    layout->addWidget(edPunktB);
    Make(edUlicaB, "edUlicaB", this);
    layout->addWidget(edUlicaB);
    Make(edDomB, "edDomB", this);
    layout->addWidget(edDomB);
    Make(edKorpB, "edKorpB", this);
    layout->addWidget(edKorpB);
    Make(edKvartB, "edKvartB", this);
    layout->addWidget(edKvartB);
    pOsnovan = Panel("pOsnovan", this);
    layout->addWidget(pOsnovan);
    Make(edNamedok, "edNamedok", this);
    layout->addWidget(edNamedok);
    Make(edNamberdok, "edNamberdok", this);
    layout->addWidget(edNamberdok);
    dtpDateDok = DatePicker("dtpDateDok", this);
    layout->addWidget(dtpDateDok);
    Make(edSurnameFile, "edSurnameFile", this);
    layout->addWidget(edSurnameFile);
    Make(edNameFile, "edNameFile", this);
    layout->addWidget(edNameFile);
    Make(edPatronymicFile, "edPatronymicFile", this);
    layout->addWidget(edPatronymicFile);
    Make(edNameUpdFile, "edNameUpdFile", this);
    layout->addWidget(edNameUpdFile);
    Make(edEdoBFile, "edEdoBFile", this);
    layout->addWidget(edEdoBFile);
    Make(edEdoFile, "edEdoFile", this);
    layout->addWidget(edEdoFile);
    Make(edDateEdoFile, "edDateEdoFile", this);
    layout->addWidget(edDateEdoFile);
    Make(edUidEdoFile, "edUidEdoFile", this);
    layout->addWidget(edUidEdoFile);
    Make(edPriznakEdoFile, "edPriznakEdoFile", this);
    layout->addWidget(edPriznakEdoFile);
    Make(sgEDO, "sgEDO", this);
    layout->addWidget(sgEDO);
    cbNDS = Combo("cbNDS", this);
    layout->addWidget(cbNDS);
    Make(edSummAll, "edSummAll", this);
    layout->addWidget(edSummAll);
    Make(edSummNDS, "edSummNDS", this);
    layout->addWidget(edSummNDS);
    Make(edSummNoNds, "edSummNoNds", this);
    layout->addWidget(edSummNoNds);
    Make(edPos, "edPos", this);
    layout->addWidget(edPos);
    Make(edKM, "edKM", this);
    layout->addWidget(edKM);
    ConnectPartyHandlers();
}

void TEDO_OutForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
    FormShow();
}

void TEDO_OutForm::FormActivate() { }

void TEDO_OutForm::FormShow() { }

void TEDO_OutForm::cbVidDocChange() { }

void TEDO_OutForm::cbFormatSFChange() { }

void TEDO_OutForm::sbPriceClick() { }

void TEDO_OutForm::sbSkanEDOClick() { }

void TEDO_OutForm::RemoveRejectedCodes() { }

void TEDO_OutForm::LoadOutgoingDocument(const QString &) { }

bool TEDO_OutForm::LoadSignDataDocument()
{
    return false;
}

void TEDO_OutForm::CountCodesByOzonId() { }
