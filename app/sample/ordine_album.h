#pragma once

#include "sample/brano.h"

#include <QList>
#include <QStringView>

// Whether `a` comes before `b` once both are lower-cased (toLower), in plain
// character-code order; lower-cases nothing when both are plain ASCII.
bool primaInMinuscolo(QStringView a, QStringView b);

// One album's tracks in album order: by disc; on a disc, a numbered pair by
// number and every other pair by lower-case title. That pairwise rule can go
// round in a circle (track 3 "a" before an unnumbered "b" by title, "b"
// before track 1 "c" by title, track 1 before track 3 by number), which no
// sort can take. So the numbered tracks are put in number order, the
// unnumbered in title order, and the two runs merged by title: the rule
// holds for every pair whenever some order can satisfy it, and the result
// never depends on the order the tracks came in.
void ordinaNellAlbum(QList<BranoRef> &brani);
