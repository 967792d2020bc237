#pragma once

#include "DataConf.h"

// The two control tables of the unit (infrared remote codes and RS-232 commands) as the
// whole-unit file needs them: read for an export, taken and sent for an import. The system
// settings page holds them and start-up hands it to the program manager; a program manager
// built alone reaches them through DeviceControlTables.
class IControlTables
{
public:
    virtual ~IControlTables() = default;

    virtual _ir_data all_get_ir_data() = 0;
    virtual _rs232_data all_get_rs232_data() = 0;
    // Takes the table as the current one and sends it to the processor.
    virtual void all_input_ir_data(const _ir_data& table) = 0;
    virtual void all_input_rs232_data(const _rs232_data& table) = 0;
};
