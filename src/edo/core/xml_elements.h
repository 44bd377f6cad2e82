#pragma once
#include <QStringView>

#include <vector>

// Every text of `open` ... `close` elements of the line, each ending at its own closing tag;
// an element without its closing tag ends the search.
void CollectXmlElements(QStringView line, QStringView open, QStringView close, std::vector<QStringView> &into);
