# The parameter image: values, observers, output-channel operations, program store, value tables.
