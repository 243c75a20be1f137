/*
 * Exposes the tint; Image and Text call this before adding their own fields.
 */
#include "Host/Interface/Graphic.h"

#include "Host/Core/Fields.h"

namespace host {

void Graphic::Fields(FieldVisitor& f) { f("color", color); }

}  // namespace host
