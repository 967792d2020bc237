/*
 * Serves the unit's control tables from the device. Each getter returns the table an input call
 * took during this run, or otherwise the device's own copy. Each input call also sends its table.
 */
#include "devicecontroltables.h"

#include "IDEVICE.h"
#include "topmolt.h"

_ir_data DeviceControlTables::all_get_ir_data()
{
    return infrared ? *infrared : topmolt->getDevice()->Get_ir_data();
}

_rs232_data DeviceControlTables::all_get_rs232_data()
{
    return rs232 ? *rs232 : topmolt->getDevice()->Get_rs232_data();
}

void DeviceControlTables::all_input_ir_data(const _ir_data& table)
{
    infrared = table;
    topmolt->getDevice()->Send_CMD_IRDA_PARA_WRITE(table);
}

void DeviceControlTables::all_input_rs232_data(const _rs232_data& table)
{
    rs232 = table;
    topmolt->getDevice()->Send_CMD_EXT_COMM_PARA_WRITE(table);
}
