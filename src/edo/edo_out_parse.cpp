// A УПД text read into the outgoing-УПД window.
#include "edo/edo_out_form.h"

void TEDO_OutForm::ParseXML() { }
