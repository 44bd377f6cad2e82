// The protective-clothing form's own cards: the codes its list keeps; a card's attributes go
// in the editor and in the card row, and make the GTIN base line, as the first-layer clothing's.
#include "catalogue/groups/lp3v/core/lp3v_builders.h"
#include "catalogue/groups/lp4v/core/lp4v_parts.h"

void AddLp4vOwnCards(nk::CardDescriptor &d)
{
    // Every code of the four clothing groups and of the knitted gloves, and the listed codes
    // of the others.
    d.ownCards.listHeadings = {QStringLiteral("6103"), QStringLiteral("6104"), QStringLiteral("6203"),
                               QStringLiteral("6204"), QStringLiteral("6116")};
    for (const char *code :
         {"6307200000", "4203300000", "4203400000", "4203210000", "4203291000", "4203299000", "3926200000",
          "4015120001", "4015120009", "4015190000", "6216000000", "6506101000", "6506108000", "6211321000",
          "6211331000", "6211339000", "6211390000", "6211421000", "6211431000"})
        d.ownCards.listPrefixes << QString::fromLatin1(code);
    d.ownCards.editorFill = lp3v::ClothingEditorFill();
    d.cardRow = lp3v::ClothingCardRow();
    d.gtinBase = lp3v::ClothingGtinBase();
}
