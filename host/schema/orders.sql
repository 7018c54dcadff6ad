-- The repair orders themselves, with their insurance and warranty heads, are in repair_orders.sql.

-- Sales of parts.
create table KWT_qxqp_qipei_XS_outstore_main (
    yw_code varchar(20) not null primary key,
    zt varchar(30)
);

-- Parts that a buyer returned.
create table KWT_qxqp_qipei_XS_tuihuo_main (
    yw_code varchar(20) not null primary key,
    zt varchar(30)
);
