#pragma once

class TMarkirovka;

// The main window's "Изменить налоговую ставку в xml УПД" (Опции): an УПД file chosen and
// opened in the outgoing-УПД window for its VAT rates to change.
void xml1Click(TMarkirovka &main);
