// The fake's certificate as the national-system window lists it.
#include "connection/true_api_page.h"
#include "fake/true_api_fake.h"

#include "connection/shell_links.h"
#include "connection/suz_form.h"

#include <QComboBox>

namespace TrueApiFake {

void ChooseSignerCertificate(const SignerStore &store)
{
    // One certificate spread over four parallel lists: the value at index i of items goes into the
    // list at index i of the second array, so both must keep the same order.
    TSUZ_Form *f = SUZ_Form;
    const QString items[] = {QStringLiteral("ООО \"Ромашка\"   до 01.01.2030"), store.Thumbprint(),
                             QStringLiteral("007701234567"), QStringLiteral("Иванов Иван")};
    QComboBox *lists[] = {f->TabSheet2->cmbCertificates, f->TabSheet2->cmbThumbprint, f->TabSheet2->cmbINN,
                          f->TabSheet2->cmbPerson};
    for (int i = 0; i < 4; ++i) {
        // Emptied first, so that the added item is at index 0, the one selected next.
        lists[i]->clear();
        lists[i]->addItem(items[i]);
        lists[i]->setCurrentIndex(0);
    }
}

} // namespace TrueApiFake
