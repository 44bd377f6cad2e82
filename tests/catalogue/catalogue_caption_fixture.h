#pragma once
#include "app/markirovka.h"
#include "connection/catalogue_codes_fixture.h"
#include "fake/catalogue_fake.h"

#include <QComboBox>

// The main window's code table with the catalogue's lists on the fake service, and a product
// group chosen by its caption as the user picks it in the group box.
class CatalogueCaptionFixture : public CatalogueCodesFixture
{
protected:
    void ChooseCaption(const QString &caption)
    {
        QComboBox *groups = m->cbGrupp;
        groups->setCurrentIndex(groups->findText(caption));
        ASSERT_GE(groups->currentIndex(), 0) << caption.toStdString();
        emit groups->activated(groups->currentIndex());
    }

    CatalogueFake::CardLists lists{fake};
};
