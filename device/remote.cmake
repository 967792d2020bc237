# The device: interface, remote device, commands and replies, application object, port finder.
