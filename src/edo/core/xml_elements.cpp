/*
 * Cuts the text between paired tags out of a line without copying: the views appended point into
 * the line and are valid only while its characters are.
 */
#include "edo/core/xml_elements.h"

void CollectXmlElements(QStringView line, QStringView open, QStringView close, std::vector<QStringView> &into)
{
    for (qsizetype at = line.indexOf(open); at >= 0; at = line.indexOf(open, at)) {
        const qsizetype begin = at + open.size();
        const qsizetype end = line.indexOf(close, begin);
        if (end < 0)
            return;
        into.push_back(line.sliced(begin, end - begin));
        at = end + close.size();
    }
}
