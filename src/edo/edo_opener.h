#pragma once
#include <QString>

#include <functional>

class PageContext;

// The main window's "Изменить налоговую ставку в xml УПД" (Опции): an УПД file chosen and
// opened in the outgoing-УПД window for its VAT rates to change.
void xml1Click(PageContext &main);

// The XML file `name` opened in the outgoing-УПД window as a draft of the mode `mode` ("xmlDM",
// "xmlWB", ...): its lines joined by CR LF go to SignData. False, after a message, when the file
// is too big to be an УПД or can't be read; `beforeShow` runs once it is read.
bool ShowXmlInUpdWindow(const QString &name, const QString &mode, const std::function<void()> &beforeShow = {});
