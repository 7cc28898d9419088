/*
 * Only PlainTextBuffer's blank test lives here, delegated to TextOps::isBlank.
 */
#include "document/text_buffer.h"

#include "text/text_ops.h"

bool PlainTextBuffer::isBlank() const { return TextOps::isBlank(text_); }
