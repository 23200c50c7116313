// Atlas BNA records: a header line with a quoted name field and the point count, then one
// line per point. The count tells the shape: 3 or more a closed polygon, a negative count a
// polyline of that many points, 2 a circle or ellipse given by its centre and its radii.
#pragma once

#include <string>
#include <string_view>

namespace tovel::bna {

// A header line: the name field as it stands, then the count right-aligned in countWidth
// columns.
std::string Header(std::string_view nameField, int count, int countWidth = 10);

// The header line of an element (A105, I10): a double quote, the label blank-padded or cut
// to 100 characters, a double quote and three blanks, then the count.
std::string ElementHeader(std::string_view label, int count);

// A point line: x and y, each E20.8.
std::string Point(double x, double y);

}  // namespace tovel::bna
