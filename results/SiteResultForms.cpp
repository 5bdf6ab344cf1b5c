/*
 * Gives each site form the shared result window, built with that site's own profile.
 */
#include "results/SiteResultForms.h"

frmResult_TRVK::frmResult_TRVK() : ResultWindow(trvkResultProfile()) {}

frmResult_PZN::frmResult_PZN() : ResultWindow(pznResultProfile()) {}
