// A library without resources of its own that depends on one that has them.
extern "C" int svcTestAnswer();
extern "C" int svcTestPlain() { return svcTestAnswer() + 1; }
