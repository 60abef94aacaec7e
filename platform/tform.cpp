/*
 * Hands each new form to its owner, if one is given.
 */
#include "tform.h"

#include "tapplication.h"

TForm::TForm(TApplication *owner)
{
    if (owner)
        owner->adoptForm(this);
}
