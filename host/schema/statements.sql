-- A customer statement: one payment against unpaid documents.
create table KWT_qxqp_cw_ys_jsd (
    po_no varchar(20) not null primary key,
    po_date datetime,
    czr varchar(20),               -- the operator's code
    kh_code varchar(50),
    kh_name varchar(60),
    kh_dz varchar(80),             -- address
    fkfs varchar(30),              -- payment method
    bcje decimal(18,2) default 0,  -- total received
    bz varchar(200),
    by_5 int default 0,            -- 1 once approved
    shr varchar(30),               -- the approver's name
    sh_date datetime
);

create index statements_by_operator on KWT_qxqp_cw_ys_jsd (czr, po_no);
create index statements_by_customer on KWT_qxqp_cw_ys_jsd (kh_code);

-- The documents that it settles. ysje, by_3 and bcye are as they were before the statement.
create table KWT_qxqp_repair_ysjsd_detail (
    xh int identity primary key,
    po_no varchar(20),
    yw_code varchar(20),
    yw_date datetime,
    kh_code varchar(50),
    kh_name varchar(60),
    cp varchar(60),
    qc decimal(18,2),
    zje decimal(18,2),      -- the document's total
    ysje decimal(18,2),     -- received earlier
    bcsk decimal(18,2),     -- received now
    yhje decimal(18,2),     -- discount granted now
    bcye decimal(18,2),     -- still owed
    rzfangshi varchar(30),  -- payment method
    qm decimal(18,2),
    zt varchar(20),         -- kind of document
    xszt int,
    bz varchar(200),
    by_1 varchar(60),
    by_2 varchar(60),
    by_3 decimal(18,2),     -- discount granted earlier
    by_4 datetime
);

create index statement_rows_by_statement on KWT_qxqp_repair_ysjsd_detail (po_no);
