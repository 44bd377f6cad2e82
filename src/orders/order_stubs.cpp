// Handlers of the order page whose own files are not written yet. Each group
// moves into its file as it is built.
#include "connection/suz_form.h"

// Catalogue cards.
void TSUZ_Form::InfoOneTovarGS1(const QString &, int) {}
void TSUZ_Form::sbSearchGtinClick() {}
