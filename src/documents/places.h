#pragma once
#include <QObject>
#include <QString>

class PageContext;
class QComboBox;
class UtilisationFace;
class WithdrawalFace;
struct PlaceOfActivity;

// The places of activity (МОД) of the withdrawal and the utilisation page: the
// participant's places listed into their fields, the place stored for the INN and group,
// the order station's places of production and the FIAS id of a typed address. The main
// window owns both pages and this object with them; adding a place opens the main
// window's form, asked for through placeFormWanted.
class PlacesOfActivity : public QObject
{
    Q_OBJECT
public:
    PlacesOfActivity(PageContext &context, WithdrawalFace &receipt, UtilisationFace &utilisation,
                     QObject *parent = nullptr);

    // Hints, limits and handlers of both pages' place fields.
    void ConnectHandlers();
    // The KPP rows shown and the FIAS fields sized for a company's INN (10 digits) or
    // a person's.
    void ChangeYUL_FL();
    // Both pages' place fields emptied to plain editable fields.
    void ClearPlaceCombos();
    // The utilisation page's alone.
    void ClearUtilPlaceCombos();
    // The place stored for the participant's INN and the group (the marketplace's first
    // for a Wildberries table, withdrawal page only).
    void LoadPlacesFromIni();
    // The participant's places from the national system into the page's fields.
    void bbMyModClick();
    void bbMyModUtilClick();
    void bbAddModClick();
    void bbAddModUtilClick();
    // The same position chosen in the place's other lists.
    void acbAdresReceiptSelect();
    void acbKppReceiptSelect();
    void acbAdresUtilSelect();
    void acbKppUtilSelect();
    // The order station's places of production (utilisation report).
    void bbGetFiasClick();
    // The FIAS id of the address typed on the utilisation page.
    void bbMyFiasClick();
    // The place just added in the national system, on the withdrawal and the
    // utilisation page; its KPP only with withKpp.
    void ShowAddedPlace(const PlaceOfActivity &place, bool withKpp);
    // Puts the FIAS id of the address into acbFias; false when none was found.
    bool RequestFiasId(const QString &address);

signals:
    // The user asks to add a place; the address field's text starts the form.
    void placeFormWanted(const QString &address);

private:
    void ListPlaces(bool receiptPage);
    void AskPlaceForm(const QComboBox *address);

    PageContext &m_ctx;
    WithdrawalFace &m_receipt;
    UtilisationFace &m_utilisation;
};
