// The values that parameterise the line and page layout and its drawing.
// One engine serves the page boxes and the printer: Metrics holds the
// measures of the page, Profile every way in which paper differs from the
// screen. All lengths are twips (1440 to the inch).
#pragma once

struct Metrics {
    int leftEdge = 400;           // staff lines, opening bar, title and credits start here
    int firstColumnX = 520;       // x of the first column of every line
    int rightEdge = 11440;        // staff lines and the closing bar end here
    int lineWidth = 11040;        // room over which the columns are spread
    double top = 600;             // first y of every page
    int rowHeight = 165;          // distance between two string lines
    int nominalCell = 100;        // cell used to count a line's cells and a typed character's room
    int cellsPerLine = 110;       // lineWidth \ nominalCell
    int maxCell = 150;            // widest cell a line may get
    double staffGap = 500;        // between a line's lowest point and the next line top
    double pageFullLimit = 12700; // the next line top must not lie below it
    double pageWidth = 12240;     // used to centre the title
};

// The screen's metrics for a page box of the given size in twips.
Metrics screenMetrics(double boxWidth, double boxHeight, int numStrings);

// The page-full limit for a page of the given height.
double pageFullLimit(double pageHeight, int numStrings);

struct Profile {
    // Paper leaves out the chord widening of the fill and fits chord names
    // over the following columns instead.
    bool fitChordText = false;
    // Extra cells for a time signature change whose Beats is 12.
    int twelveBeatsExtraCells = 0;
    // Rows of room between the title block and the first line.
    int firstLineExtraRows = 0;
    // The title is centred on the page (paper only, when the user asks).
    bool centredTitle = false;
    int stringPen = 1;
    int thickBarPen = 3;
    int restBarPen = 8;
    int beamPen = 2;
    // How far the slide glyphs are raised above the fret text top.
    int dashRaise = 70;
    int equalsRaise = 80;
    // Tie arc within a line and at a line's end: radius = room \ 2 - tieShorten,
    // centre = x0 + r + tieCentreShift.
    int tieShorten = 20;
    int tieCentreShift = 10;
};

Profile screenProfile();
// The printer's differences; the slide glyphs are raised half a row.
Profile paperProfile(int rowHeight, bool titleCentered);
