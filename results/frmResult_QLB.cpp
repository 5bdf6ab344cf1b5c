/*
 * The default result window, built from the default result profile.
 */
#include "results/frmResult_QLB.h"

frmResult_QLB::frmResult_QLB() : ResultWindow(defaultResultProfile()) {}
