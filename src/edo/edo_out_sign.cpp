// The outgoing-УПД window's signer and the invoice number of a new document.
#include "edo/edo_out_form.h"

#include "documents/document_faces.h"
#include "edo/sign_form.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

int TEDO_OutForm::ShowSignForm(const QString &caption)
{
    if (!SignForm)
        return mrCancel;
    SignForm->setWindowTitle(caption);
    // 5.03 and an organisation's 5.01 name the signer's post; an entrepreneur's 5.01 its
    // OGRNIP, unless the window knows it already.
    const bool format501 = cbFormatSF->currentIndex() == 0;
    if (!format501 || edSellerINN->text().size() == 10)
        SignForm->SetPostPanel(true, QStringLiteral("Должность:"));
    else if (edOGRN->text().size() == 15)
        SignForm->SetPostPanel(false);
    else
        SignForm->SetPostPanel(true, QStringLiteral("ОГРН ИП:"));
    const int result = SignForm->Execute();
    if (result == mrOk || result == mrIgnore) {
        edSurnameP->setText(SignForm->edFam->text());
        edNameP->setText(SignForm->edName->text());
        edPatronymicP->setText(SignForm->edOtch->text());
        edPost->setText(SignForm->edPost->text());
    }
    return result;
}

void TEDO_OutForm::AdvanceInvoiceNumber()
{
    ShipmentFace *shipment = Shipment();
    shipment->DocNamber->setText(shipment->NewNamberSF());
}
