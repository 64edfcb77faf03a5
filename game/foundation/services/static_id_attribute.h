#pragma once
// StaticIDAttribute: the marker on a static id field, by which the editor's property drawing knows the
// field. It has no fields and changes nothing at run time.

class StaticIDAttribute {};
