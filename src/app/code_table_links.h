#pragma once

class CodeScanners;
class TMarkirovka;

// What the code table's and the scanners' signals do to the main window's pages: the
// row click, a change of the codes, a delete, a scan that asks for its label. The pages
// may take these connections over one by one.
void ConnectCodeTable(TMarkirovka &m, CodeScanners &scanners);
