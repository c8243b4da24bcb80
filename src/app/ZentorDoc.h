// CZentorDoc: the document. The scene lives in the view; the document holds and stores
// nothing, and a new document only exists.
#pragma once

class CZentorDoc {};
