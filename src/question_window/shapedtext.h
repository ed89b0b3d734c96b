#pragma once
// Keeps the shaped glyphs of a text field's paragraphs after they are laid out.
//
// A text field lays out a new text at once, and then places its caret at the start,
// which needs the glyphs of the first line. Qt drops a paragraph's glyphs after laying
// it out, so placing the caret shapes the whole paragraph a second time: for the
// question window, whose fields get a new text with every question, that second
// shaping was a fifth of the work of showing the next question. The glyphs kept are
// those of the field's text: a few kilobytes for a question.

class QTextEdit;

void keepShapedText(QTextEdit* field);
