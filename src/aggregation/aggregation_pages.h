#pragma once

class AggregationPage;
class AtkPage;
class PageContext;
class QWidget;
class SetsPage;
class ShellPage;

// The packaging pages of the main window, each made under `parent` with the main window's
// context; `named` is the main window's pointer under the page's name.
ShellPage *MakeSetsPage(PageContext &context, QWidget *parent, SetsPage *&named);
ShellPage *MakeAggregationPage(PageContext &context, QWidget *parent, AggregationPage *&named);
ShellPage *MakeAtkPage(PageContext &context, QWidget *parent, AtkPage *&named);
