-- The ledger: one row per document that a customer has to pay.
create table KWT_qxqp_repair_jiesuan_main (
    xh int identity primary key,
    yw_date datetime,
    kh varchar(60),                 -- customer's name
    khcode varchar(50),
    cp varchar(60),                 -- plate
    yw_code varchar(20),            -- the document's number
    qc decimal(18,2) default 0,     -- opening amount
    bcfse decimal(18,2) default 0,  -- due after the discount
    bcsk decimal(18,2) default 0,   -- received so far
    bcye decimal(18,2) default 0,   -- balance
    qm decimal(18,2) default 0,     -- closing amount
    zt varchar(20),                 -- kind of document: jsd, bx, sp, xsd, xsth, hykcz...
    xszt int,
    bz varchar(200),                -- remark
    by_1 varchar(60),               -- state of payment; only 已付清 counts as settled
    by_2 varchar(60),               -- the kind in words
    by_3 decimal(18,2) default 0,   -- discount so far
    by_4 datetime,
    by_5 int,
    rzfangshi varchar(30),          -- payment method
    ysje decimal(18,2) default 0    -- the document's total
);

create index ledger_by_customer on KWT_qxqp_repair_jiesuan_main (khcode);
create index ledger_by_document on KWT_qxqp_repair_jiesuan_main (yw_code);
create index ledger_by_plate on KWT_qxqp_repair_jiesuan_main (cp);

-- Customers' running accounts, by plate.
create table KWT_qxqp_CW_YS_list (
    xh int identity primary key,
    cp varchar(60),
    cz varchar(60),                 -- owner
    qc decimal(18,2) default 0,     -- opening balance
    zjys decimal(18,2) default 0,   -- the amount with which the account began
    bcfse decimal(18,2) default 0,  -- sum due
    bcsk decimal(18,2) default 0,   -- sum received
    bcye decimal(18,2) default 0,   -- sum of the balances
    qm decimal(18,2) default 0,     -- closing balance
    cz_date datetime,               -- when it was opened
    czr varchar(30)                 -- and by whom
);

create index accounts_by_plate on KWT_qxqp_CW_YS_list (cp);

-- What owners owed before their first account.
create table fb_cz (
    mc varchar(60) not null primary key,
    qc decimal(18,2) default 0
);
