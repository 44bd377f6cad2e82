#pragma once

class CorrectionPage;
class IntroductionPage;
class PageContext;
class QWidget;
class RemarkPage;
class ReturnPage;
class ShellPage;
class ShipmentPage;
class WithdrawalPage;
class WriteOffPage;

// The document pages of the main window, each made under `parent` with the main window's
// context; `named` is the main window's pointer under the page's name. What other windows
// use of a page is its face (documents/document_faces.h).
ShellPage *MakeIntroductionPage(PageContext &context, QWidget *parent, IntroductionPage *&named);
ShellPage *MakeShipmentPage(PageContext &context, QWidget *parent, ShipmentPage *&named);
ShellPage *MakeWithdrawalPage(PageContext &context, QWidget *parent, WithdrawalPage *&named);
ShellPage *MakeReturnPage(PageContext &context, QWidget *parent, ReturnPage *&named);
ShellPage *MakeRemarkPage(PageContext &context, QWidget *parent, RemarkPage *&named);
ShellPage *MakeWriteOffPage(PageContext &context, QWidget *parent, WriteOffPage *&named);
ShellPage *MakeCorrectionPage(PageContext &context, QWidget *parent, CorrectionPage *&named);
