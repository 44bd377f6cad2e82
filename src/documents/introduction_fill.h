#pragma once

class PageContext;
class PermitGridPanel;
class QWidget;

// The fill of the code table from the code information and the catalogue cards, which
// the introduction page's check runs after the user said "OK" to taking the TN VED and the
// permit documents from the cards.
//
// 1. The code-status check of the whole table (btnCheckClick): columns 7 GTIN, 10 package
//    kind, 16 TN VED and 17 to 19 the permit document from the code information.
// 2. With permitsFromCards (sbSertGS ticked): the GTINs of the codes into sgRd, the cards
//    of the catalogue into sgRd (the user may stop at "Продолжить заполнение?"), columns 1
//    to 3 of sgRd into columns 17 to 19 of the codes of each GTIN, the ready marks.
//
// False when the status check did not complete (it has said why), when a catalogue reply
// could not be read (said; the code table and sgRd stay as they were), or when a GTIN is
// left without a permit document: then "Не во всех карточках присутствует разрешительная
// документация", the panel shown and pDopVvod hidden.
bool FillIntroductionFromCards(PageContext &ctx, PermitGridPanel &pTabGtin, QWidget *pDopVvod, bool permitsFromCards);
