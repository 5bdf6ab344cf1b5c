/*
 * Only sets the flag that initialised() reports; it stores nothing else.
 */
#include "app/platform/components/clsDeptSearch.h"

void clsDeptSearch::Initialize_Classes() { m_initialised = true; }
