-- The documents that a customer pays for. Only what a settlement reads or stamps on them is kept here:
-- jsfs is the state of payment, djzt that of the order, and zt that of a parts document.

create table KWT_qxqp_wtd_repair_main (
    yw_code varchar(20) not null primary key,
    jsfs varchar(30),
    djzt varchar(30)
);

-- Insurance repairs. Their receivable carries either the order's number or the claim's.
create table KWT_qxqp_wtd_repair_main_bx (
    id int identity primary key,
    yw_code varchar(20),
    lp_code varchar(20),
    jsfs varchar(30),
    djzt varchar(30)
);

create index insurance_orders_by_number on KWT_qxqp_wtd_repair_main_bx (yw_code);
create index insurance_orders_by_claim on KWT_qxqp_wtd_repair_main_bx (lp_code);

-- Warranty repairs, likewise.
create table KWT_qxqp_wtd_repair_main_sp (
    id int identity primary key,
    yw_code varchar(20),
    sp_code varchar(20),
    jsfs varchar(30),
    djzt varchar(30)
);

create index warranty_orders_by_number on KWT_qxqp_wtd_repair_main_sp (yw_code);
create index warranty_orders_by_claim on KWT_qxqp_wtd_repair_main_sp (sp_code);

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
