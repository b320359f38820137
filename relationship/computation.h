// How two individuals are related by blood: the first individual's ancestry is
// marked once in RelMark, then any number of second individuals are walked up
// until they meet a mark. Results go to rel.AGL, rel.RGL, rel.SavedD2,
// rel.AncestorFound and rel.ancestor.
#pragma once

namespace relationship {

// RelMark and RelQueue afresh with npersons + 2 zero elements; the relative
// index, which shares RelMark, is no longer valid.
void CreateRelMarks();
// Marks first and all its ancestors with generation distance + 1. False when
// Esc stopped the walk (rel.lastkeyesc is then -1); the marks are then useless.
bool MarkAncestors(int first);
// Walks up from second until a marked individual is met; needs MarkAncestors(first)
// done and no negative marks left. Esc ends it as not related; rel.lastkeyesc
// is -1 when Esc was polled (also after the ancestor was met, which still counts).
void FindCommonAncestor(int first, int second);
// Negative marks of IDs 1..npersons back to 0; the first individual's marks stay.
void ClearSecondMarks();
// The same for the marks of the one second walk made since the last clearing,
// taken from the queue it left instead of a scan of every ID: for many pairs
// whose walks reach few individuals each.
void ClearSecondWalk();

}  // namespace relationship
