// The set documents of the page "Наборы": the sets XML file, the workbook, SETS_AGGREGATION
// and the dissolving of one set.
#include "aggregation/sets_page.h"

void SetsPage::sbSaveNaborXmlClick() { }

bool SetsPage::SaveSetsXml()
{
    return false;
}

void SetsPage::sbSaveNaborXlsxClick() { }

void SetsPage::sbSaveGISClick() { }

void SetsPage::SendSetsAggregation() { }

void SetsPage::nClearNaborClick() { }
