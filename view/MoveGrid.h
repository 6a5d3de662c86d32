#pragma once

class CDocLine;

// Walks over a row of a line on the column grid, as the GDI renderer draws it and as the
// Direct2D renderer lays out a document that DirectWrite cannot measure.

// Columns from start to index (the walk stops at the first character that would pass index).
// *reached receives where the walk stopped.
int GridColumnsTo(const CDocLine& line, int start, int index, int tabSize, int* reached);

// The character boundary for a target column, walking from start and never passing bound:
// the walk stops before a TAB that the target lies strictly inside and before a two-column
// character whose second column is the target. A base character is passed with its
// selectors. *column receives the column reached; the result is the index.
int GridIndexForColumn(const CDocLine& line, int start, int bound, int target, int tabSize, int* column);
